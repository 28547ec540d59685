#pragma once
// Drawing on an indexed picture: colour ramps in the table, shapes, and text in the built-in
// 8x16 character set.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tools/gif/indexed_picture.h"

namespace tools {

struct Point {
  double x, y;
};

class Painter {
 public:
  Painter(int width, int height);
  IndexedPicture& picture() { return pic_; }

  // Adds `count` colours from `from` to `to` to the table; returns the index of the first.
  int ramp(Rgb from, Rgb to, int count);
  int colour(Rgb c) { return ramp(c, c, 1); }

  void set(int x, int y, int index);
  int get(int x, int y) const;
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < pic_.width && y < pic_.height; }
  void fillRect(int x0, int y0, int x1, int y1, int index);  // inclusive corners
  // Every pixel whose centre lies inside the polygon (even-odd), coloured by `shade`.
  void fillPolygon(const std::vector<Point>& polygon, const std::function<int(int, int)>& shade);
  void fillCircle(double cx, double cy, double r, const std::function<int(int, int)>& shade);
  void line(int x0, int y0, int x1, int y1, int index);

  // A mask of the picture's size: true where a shape was drawn.
  using Mask = std::vector<uint8_t>;
  Mask polygonMask(const std::vector<std::vector<Point>>& polygons) const;
  Mask textMask(int x, int y, const std::string& text, int scale) const;
  Mask grow(const Mask& mask, int radius) const;
  Mask shift(const Mask& mask, int dx, int dy) const;
  void paint(const Mask& mask, const std::function<int(int, int)>& shade);

  static int textWidth(const std::string& text, int scale) {
    return static_cast<int>(text.size()) * 8 * scale;
  }

 private:
  IndexedPicture pic_;
};

// The painter's letters for titles, on a grid 9 units high (x to the right, y downwards): the
// capitals A to Z, the digits and the marks - . ! ? ' and space; a small letter is drawn as its
// capital. Each letter is a list of shapes that touch but never overlap, so any number of them
// can go into one polygonMask.
bool HasLetter(char c);
std::vector<std::vector<Point>> LetterShapes(char c);
double LetterWidth(char c);

}  // namespace tools
