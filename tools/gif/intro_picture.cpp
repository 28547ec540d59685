// The intro picture: dusk over three mountain ranges, a striped sun, a neon grid on the plain and
// the magazine's name in chrome letters.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "tools/gif/pictures.h"

namespace tools {

namespace {

// A small deterministic generator, so the picture is the same on every build.
struct Random {
  uint32_t state;
  uint32_t next() {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  }
  double unit() { return (next() & 0xFFFF) / 65535.0; }
};

// A ridge line by midpoint displacement: one height per column.
std::vector<double> Ridge(Random& rnd, int width, double base, double amplitude, double rough) {
  int n = 1;
  while (n < width) n *= 2;
  std::vector<double> h(n + 1, base);
  h[0] = base + (rnd.unit() - 0.5) * amplitude;
  h[n] = base + (rnd.unit() - 0.5) * amplitude;
  double spread = amplitude;
  for (int step = n; step > 1; step /= 2) {
    for (int i = step / 2; i < n; i += step)
      h[i] = (h[i - step / 2] + h[i + step / 2]) / 2 + (rnd.unit() - 0.5) * spread;
    spread *= rough;
  }
  h.resize(width);
  return h;
}

}  // namespace

IndexedPicture PaintIntro(const SceneSource& src) {
  const int W = 640, H = 480;
  Painter p(W, H);
  Random rnd{static_cast<uint32_t>(src.number("seed", 1))};
  const int horizon = static_cast<int>(src.number("horizon", 330));

  // Colour table.
  int black = p.colour({0, 0, 0});
  int skyTop = p.ramp({6, 4, 28}, {60, 22, 96}, 22);
  int skyLow = p.ramp({72, 24, 104}, {255, 136, 96}, 26);
  int stars = p.ramp({90, 90, 130}, {255, 255, 255}, 4);
  int sun = p.ramp({255, 236, 120}, {255, 40, 150}, 28);
  int farHill = p.ramp({92, 34, 112}, {132, 54, 136}, 2);
  int midHill = p.ramp({52, 18, 82}, {90, 34, 112}, 2);
  int nearHill = p.ramp({26, 8, 50}, {54, 20, 84}, 2);
  int ground = p.colour({14, 4, 30});
  int grid = p.ramp({70, 20, 110}, {255, 70, 220}, 10);
  int glow = p.ramp({255, 120, 200}, {255, 200, 230}, 2);
  int chromeTop = p.ramp({24, 40, 130}, {236, 248, 255}, 18);
  int chromeLow = p.ramp({64, 16, 70}, {255, 200, 110}, 18);
  int outline = p.colour({8, 2, 22});
  int shadow = p.colour({20, 6, 36});
  int white = p.colour({255, 255, 255});
  int cyan = p.colour({120, 240, 255});
  int pale = p.colour({200, 170, 230});

  // Sky, one colour a band of rows.
  for (int y = 0; y < horizon; ++y) {
    double t = static_cast<double>(y) / horizon;
    int c = t < 0.45 ? skyTop + std::min(21, static_cast<int>(t / 0.45 * 22))
                     : skyLow + std::min(25, static_cast<int>((t - 0.45) / 0.55 * 26));
    p.fillRect(0, y, W - 1, y, c);
  }
  // Stars, thinning out towards the horizon.
  int starCount = static_cast<int>(src.number("stars", 220));
  for (int i = 0; i < starCount; ++i) {
    int x = static_cast<int>(rnd.next() % W);
    double d = rnd.unit();
    int y = static_cast<int>(d * d * horizon * 0.62);
    int bright = static_cast<int>(rnd.next() % 4);
    p.set(x, y, stars + bright);
    if (bright == 3 && rnd.next() % 3 == 0) {
      p.set(x - 1, y, stars + 1);
      p.set(x + 1, y, stars + 1);
      p.set(x, y - 1, stars + 1);
      p.set(x, y + 1, stars + 1);
    }
  }
  // The sun, striped in its lower half, its colour by row.
  double sx = src.number("sun-x", 320), sy = src.number("sun-y", 282),
         sr = src.number("sun-r", 118);
  p.fillCircle(sx, sy, sr, [&](int, int y) {
    double t = (y - (sy - sr)) / (2 * sr);
    if (t > 0.5) {
      double u = (t - 0.5) * 2;  // 0..1 over the lower half
      int period = 14;
      int gap = static_cast<int>(1 + u * 7);
      int phase = (y - static_cast<int>(sy)) % period;
      if (phase < gap) return -1;
    }
    return sun + std::clamp(static_cast<int>(t * 28), 0, 27);
  });
  // Three ranges, far to near, each with a lit rim along its ridge.
  struct Range {
    double base, amplitude, rough;
    int body;
  };
  const Range ranges[] = {{horizon - 62.0, 84, 0.55, farHill},
                          {horizon - 30.0, 64, 0.52, midHill},
                          {horizon - 8.0, 36, 0.5, nearHill}};
  for (const Range& r : ranges) {
    std::vector<double> ridge = Ridge(rnd, W, r.base, r.amplitude, r.rough);
    for (int x = 0; x < W; ++x) {
      int top = static_cast<int>(ridge[x]);
      for (int y = std::max(0, top); y < horizon; ++y)
        p.set(x, y, y - top < 2 ? r.body + 1 : r.body);
    }
  }
  // The plain and its grid, brighter towards the viewer.
  p.fillRect(0, horizon, W - 1, H - 1, ground);
  p.fillRect(0, horizon, W - 1, horizon, glow + 1);
  p.fillRect(0, horizon + 1, W - 1, horizon + 1, glow);
  const double vx = W / 2.0;
  for (int i = -24; i <= 24; ++i) {
    double xBottom = vx + i * 70.0;
    for (int y = horizon + 2; y < H; ++y) {
      double t = static_cast<double>(y - horizon) / (H - horizon);
      int x = static_cast<int>(std::lround(vx + (xBottom - vx) * t));
      p.set(x, y, grid + std::min(9, static_cast<int>(t * 10)));
    }
  }
  for (int k = 1; k <= 14; ++k) {
    double t = std::pow(k / 14.0, 2.2);
    int y = horizon + 2 + static_cast<int>(t * (H - horizon - 3));
    p.fillRect(0, y, W - 1, y, grid + std::min(9, static_cast<int>(t * 10)));
  }

  // The sun's reflection on the plain: streaks that narrow towards the viewer.
  for (int k = 0; k < 4; ++k) {
    int y = horizon + 4 + k * (3 + k);
    int half = static_cast<int>(sr * 0.85 * (1.0 - k / 5.0));
    p.fillRect(static_cast<int>(sx) - half, y, static_cast<int>(sx) + half, y + 1,
               sun + 14 + k * 2);
  }

  // The name: slanted chrome letters with a dark rim and a drop shadow.
  std::string name = src.text("title", "VELK");
  const double unit = src.number("letter-unit", 19);
  const double slant = 0.28, gap = 1.3;
  const std::string line = "line " + std::to_string(src.lineOf("title")) + ": ";
  double total = 0;
  for (char c : name) {
    if (!HasLetter(c))
      throw SceneError(line + "the title holds '" + std::string(1, c) +
                       "', which the painter has no letter for: use A to Z, 0 to 9, space and "
                       "- . ! ? '");
    total += LetterWidth(c) + gap;
  }
  total -= gap;
  const double widest = (W - 9 * unit * slant) / unit;
  if (total > widest || unit <= 0)
    throw SceneError(line + "the title is " + std::to_string(static_cast<int>(total * unit)) +
                     " pixels wide at letter-unit " + src.text("letter-unit", "19") +
                     " and the picture is 640: shorten it or make letter-unit at most " +
                     std::to_string(static_cast<int>(W / (total + 9 * slant))));
  const double top = src.number("title-y", 46);
  double left = (W - total * unit) / 2 - 9 * unit * slant / 2;
  std::vector<std::vector<Point>> shapes;
  for (char c : name) {
    for (const std::vector<Point>& piece : LetterShapes(c)) {
      std::vector<Point> shape;
      for (Point q : piece)
        shape.push_back({left + (q.x + (9 - q.y) * slant) * unit, top + q.y * unit});
      shapes.push_back(shape);
    }
    left += (LetterWidth(c) + gap) * unit;
  }
  Painter::Mask letters = p.polygonMask(shapes);
  Painter::Mask rim = p.grow(letters, 3);
  p.paint(p.shift(rim, 7, 8), [&](int, int) { return shadow; });
  p.paint(rim, [&](int, int) { return outline; });
  const double height = 9 * unit;
  p.paint(letters, [&](int, int y) {
    double t = (y - top) / height;
    if (t < 0.52) return chromeTop + std::clamp(static_cast<int>(t / 0.52 * 18), 0, 17);
    if (t < 0.56) return white;
    return chromeLow + std::clamp(static_cast<int>((t - 0.56) / 0.44 * 18), 0, 17);
  });

  // Glints on the chrome: a bright cross with arms that fade, where the source puts them.
  int glint = p.ramp({150, 170, 255}, {255, 255, 255}, 4);
  for (const std::string& at : src.all("glint")) {
    double gx = 0, gy = 0, size = 10;
    std::sscanf(at.c_str(), "%lf %lf %lf", &gx, &gy, &size);
    int cx = static_cast<int>(gx), cy = static_cast<int>(gy), arm = static_cast<int>(size);
    for (int d = -arm; d <= arm; ++d) {
      int shade = glint + 3 - std::min(3, std::abs(d) * 4 / (arm + 1));
      p.set(cx + d, cy, shade);
      p.set(cx, cy + d, shade);
      if (std::abs(d) <= arm / 3) {
        p.set(cx + d, cy + d, shade);
        p.set(cx + d, cy - d, shade);
      }
    }
    p.fillRect(cx - 1, cy - 1, cx + 1, cy + 1, glint + 3);
  }

  // The lines under the name, in the display's own character set.
  auto caption = [&](const std::string& text, int y, int scale, int fill) {
    int x = (W - Painter::textWidth(text, scale)) / 2;
    Painter::Mask m = p.textMask(x, y, text, scale);
    p.paint(p.grow(m, scale), [&](int, int) { return outline; });
    p.paint(m, [&](int, int) { return fill; });
  };
  caption(src.text("subtitle", "issue two"), static_cast<int>(src.number("subtitle-y", 362)), 3,
          white);
  caption(src.text("tagline"), static_cast<int>(src.number("tagline-y", 424)), 2, cyan);
  caption(src.text("footer"), static_cast<int>(src.number("footer-y", 458)), 1, pale);
  (void)black;
  return p.picture();
}

}  // namespace tools
