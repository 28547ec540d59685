// The intro picture: the masthead's chrome letters, blown up from the text screens' half-cell
// grid, over a night sea that mirrors them, in the sixteen text colours and ramps between them,
// shaded with ordered dithering as the VGA pictures of the time were.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "tools/gif/masthead_letters.h"
#include "tools/gif/pictures.h"

namespace tools {

namespace {

struct Random {
  uint32_t state;
  uint32_t next() {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  }
  double unit() { return (next() & 0xFFFF) / 65535.0; }
};

// The 4x4 ordered-dither threshold of pixel (x, y), in [0, 1).
double Bayer(int x, int y) {
  static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  return (m[y & 3][x & 3] + 0.5) / 16.0;
}

// A ramp of `count` table entries through `stops`, and the dithered entry for t in [0, 1].
struct Ramp {
  int first = 0, count = 0;
  int at(double t, int x, int y) const {
    double v = std::clamp(t, 0.0, 1.0) * (count - 1) + Bayer(x, y) - 0.5;
    return first + std::clamp(static_cast<int>(std::lround(v)), 0, count - 1);
  }
};

Ramp MakeRamp(Painter& p, std::initializer_list<Rgb> stops, int perStep) {
  Ramp r;
  std::vector<Rgb> s(stops);
  for (size_t i = 0; i + 1 < s.size(); ++i) {
    int n = perStep + (i + 2 == s.size() ? 1 : 0);
    int first = -1;
    for (int k = 0; k < n; ++k) {
      double t = static_cast<double>(k) / perStep;
      Rgb c;
      for (int j = 0; j < 3; ++j)
        c[j] = static_cast<uint8_t>(std::lround(s[i][j] + (s[i + 1][j] - s[i][j]) * t));
      int at = p.colour(c);
      if (first < 0) first = at;
      if (r.count == 0 && k == 0) r.first = at;
    }
    r.count += n;
  }
  return r;
}

// The text colours the screens use.
const Rgb kBlack{0, 0, 0}, kBlue{0, 0, 170}, kCyan{0, 170, 170}, kGrey{170, 170, 170},
    kDarkGrey{85, 85, 85}, kLightBlue{85, 85, 255}, kLightCyan{85, 255, 255}, kWhite{255, 255, 255};

}  // namespace

IndexedPicture PaintIntro(const SceneSource& src) {
  const int W = 640, H = 480;
  Painter p(W, H);
  Random rnd{static_cast<uint32_t>(src.number("seed", 1996))};
  const MastheadLetters letters;
  const double unit = src.number("unit", 8);                  // picture pixels per half cell
  const int block = std::max(1, static_cast<int>(unit / 2));  // the picture's own pixel
  const double logoX = (W - letters.total() * unit) / 2;
  const double logoY = src.number("logo-y", 52);
  const int horizon = static_cast<int>(src.number("horizon", 206));

  p.colour(kBlack);
  Ramp sky = MakeRamp(p, {kBlack, {0, 0, 40}, {0, 0, 96}}, 5);
  Ramp chrome = MakeRamp(p, {kWhite, kWhite, kLightCyan, kCyan, kCyan, kLightCyan}, 5);
  Ramp shadow = MakeRamp(p, {kBlue, {0, 0, 96}}, 3);
  Ramp mirror = MakeRamp(p, {kCyan, kBlue, {0, 0, 60}, kBlack}, 4);
  Ramp sea = MakeRamp(p, {kBlack, {0, 0, 70}, kBlue, kLightBlue}, 4);
  Ramp star = MakeRamp(p, {kDarkGrey, kGrey, kWhite}, 2);
  int white = p.colour(kWhite);
  int lightCyan = p.colour(kLightCyan);
  int grey = p.colour(kGrey);
  int outline = p.colour({0, 0, 24});

  // Where the masthead covers a point of the picture, on its block grid.
  auto letterAt = [&](double px, double py) {
    return letters.at((px - logoX) / unit, (py - logoY) / unit);
  };
  auto snap = [&](int v) { return v / block * block + block / 2; };

  // Sky and sea.
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      if (y < horizon) {
        double t = std::pow(static_cast<double>(y) / horizon, 1.6);
        p.set(x, y, sky.at(t, x, y));
      } else {
        double depth = static_cast<double>(y - horizon) / (H - horizon);
        double swell =
            0.5 + 0.5 * std::sin(x * 0.03 + y * 0.62 + 4 * std::sin(x * 0.011 + y * 0.05));
        double v = 0.1 + 0.45 * std::pow(swell, 6) * (0.15 + depth) + 0.12 * depth;
        p.set(x, y, sea.at(v, x, y));
      }
    }
  // Stars, fewer towards the horizon; the brightest with a small cross.
  int starCount = static_cast<int>(src.number("stars", 200));
  for (int i = 0; i < starCount; ++i) {
    int x = static_cast<int>(rnd.next() % W);
    double d = rnd.unit();
    int y = static_cast<int>(d * d * (horizon - 8));
    int b = static_cast<int>(rnd.next() % 3);
    p.set(x, y, star.first + b * 2);
    if (b == 2 && rnd.next() % 3 == 0)
      for (int k : {-1, 1}) {
        p.set(x + k, y, star.first + 1);
        p.set(x, y + k, star.first + 1);
      }
  }

  // The moon the letters are lit by, low in the upper left, with a dithered halo.
  const double moonX = src.number("moon-x", 28), moonY = src.number("moon-y", 28);
  Ramp halo = MakeRamp(p, {{0, 0, 60}, kLightBlue}, 3);
  for (int y = 0; y < 70; ++y)
    for (int x = 0; x < 80; ++x) {
      double d = std::hypot(x - moonX, y - moonY);
      if (d < 13) {
        bool dark = std::hypot(x - moonX - 6, y - moonY + 3) < 10.5;  // a crescent
        if (!dark) p.set(x, y, d < 11 ? white : lightCyan);
      } else if (d < 26) {
        double t = 1 - (d - 13) / 13;
        if (t * t > Bayer(x, y) * 1.4) p.set(x, y, halo.at(t, x, y));
      }
    }
  // The masthead's reflection: mirrored, squashed, broken by ripples, fading with depth.
  const double logoH = letters.height * unit;
  const int reflectTop = horizon + 4, reflectRows = static_cast<int>(logoH * 0.7);
  for (int y = reflectTop; y < reflectTop + reflectRows; y += 2) {
    double f = static_cast<double>(y - reflectTop) / reflectRows;
    double src_y = logoY + logoH - 1 - f * logoH;
    int wobble = static_cast<int>(std::lround(std::sin(y * 0.35) * (2 + 10 * f)));
    for (int x = 0; x < W; ++x) {
      if (f > 0.4 && std::sin(x * 0.08 + y * 0.9) > 0.55 - f) continue;
      if (letterAt(snap(x + wobble), snap(static_cast<int>(src_y))) < 0) continue;
      int c = mirror.at(0.15 + f * 0.85, x, y);
      p.set(x, y, c);
      p.set(x, y + 1, c);
    }
  }
  // The shore line under the letters, drawn as the screens draw it: dashes, then a long rule.
  for (int x = 8; x < W - 8; ++x) {
    bool dash = x < 40 ? (x / 8) % 2 == 0 : x > W - 40 ? (x / 8) % 2 == 1 : true;
    if (dash) p.set(x, horizon, sky.first + sky.count - 1 == 0 ? white : shadow.first);
    if (dash) p.set(x, horizon + 1, shadow.first + 1);
  }

  // Drop shadow, then the letters: chrome from white through light cyan to cyan, a light rim at
  // the foot, the first column of each stroke catching the light from the upper left.
  for (int y = 0; y < horizon; ++y)
    for (int x = 0; x < W; ++x) {
      int sx = snap(x), sy = snap(y);
      int here = letterAt(sx, sy);
      if (here >= 0) {
        double gy = (sy - logoY) / unit;
        double t = gy / letters.height;
        bool lit = letterAt(sx - unit, sy) != here && t >= 0.3;
        double v = t < 0.22   ? 0
                   : t < 0.84 ? (t - 0.22) / 0.62 * 0.8
                              : 0.8 - (t - 0.84) / 0.16 * 0.5;
        if (lit) v = std::max(0.0, v - 0.35);
        p.set(x, y, chrome.at(v, x, y));
      } else if (letterAt(sx - unit, sy - unit) >= 0) {
        p.set(x, y, shadow.at((sy - logoY) / logoH, x, y));
      }
    }

  // Glints on the chrome where the source puts them.
  for (const std::string& at : src.all("glint")) {
    double gx = 0, gy = 0, size = 8;
    std::sscanf(at.c_str(), "%lf %lf %lf", &gx, &gy, &size);
    int cx = static_cast<int>(gx), cy = static_cast<int>(gy), arm = static_cast<int>(size);
    for (int d = -arm; d <= arm; ++d) {
      int c = std::abs(d) < arm / 2 ? white : lightCyan;
      p.set(cx + d, cy, c);
      p.set(cx, cy + d, c);
    }
  }

  // The lines under the reflection, in the display's own character set.
  auto caption = [&](const std::string& text, int y, int scale, int fill) {
    int x = (W - Painter::textWidth(text, scale)) / 2;
    Painter::Mask m = p.textMask(x, y, text, scale);
    p.paint(p.grow(m, scale), [&](int, int) { return outline; });
    p.paint(m, [&](int, int) { return fill; });
  };
  caption(src.text("subtitle", "issue two"), static_cast<int>(src.number("subtitle-y", 336)), 3,
          white);
  caption(src.text("tagline"), static_cast<int>(src.number("tagline-y", 400)), 2, lightCyan);
  caption(src.text("footer"), static_cast<int>(src.number("footer-y", 446)), 1, grey);
  return p.picture();
}

}  // namespace tools
