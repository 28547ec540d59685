#pragma once
// The letters of the VELK masthead as the text screens draw them, on a grid of half-cell pixels
// (a letter 16 high), so the pictures carry the same shapes as the screens.
#include <cmath>
#include <string>

namespace tools {

struct MastheadLetters {
  double height = 16, stroke = 5, bar = 4, gap = 3;
  double widths[4] = {17, 14, 13, 15};

  double total() const { return widths[0] + widths[1] + widths[2] + widths[3] + 3 * gap; }

  // Which letter (0 to 3) covers the point, or -1; x and y in grid units from the top left.
  int at(double x, double y) const {
    if (y < 0 || y >= height) return -1;
    double x0 = 0;
    for (int i = 0; i < 4; ++i) {
      double w = widths[i];
      if (x >= x0 && x < x0 + w && inside(i, x - x0, y, w)) return i;
      x0 += w + gap;
    }
    return -1;
  }

 private:
  bool inside(int letter, double x, double y, double w) const {
    const double h = height;
    switch (letter) {
      case 0: {  // V
        double outer = w / 2 - (w / 2 - stroke * 0.7) * (y / h);
        double inner = outer - stroke;
        double d = std::fabs(x - w / 2);
        return d <= outer && (d >= inner || y >= h - 2);
      }
      case 1: {  // E
        if (x < stroke) return true;
        if (y < bar || y >= h - bar) return true;
        double mid = (h - bar) / 2;
        return y >= mid && y < mid + bar && x < w - stroke * 0.6;
      }
      case 2:  // L
        return x < stroke || y >= h - bar;
      default: {  // K
        if (x < stroke) return true;
        double mid = h / 2;
        double t = std::fabs(y - mid) / mid;
        double centre = stroke + 0.3 + (w - stroke - stroke * 0.55) * t;
        return std::fabs(x - centre) <= stroke * 0.55 && x >= stroke - 1;
      }
    }
  }
};

}  // namespace tools
