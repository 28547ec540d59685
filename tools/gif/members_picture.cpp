// The contributors' picture: the masthead at the top, then a card for each contributor framed
// as the text screens frame their boxes, with the contributor's initial drawn as a text-mode
// logo on a tile of shade blocks, the handle and what they did for the issue.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <sstream>

#include "tools/gif/masthead_letters.h"
#include "tools/gif/pictures.h"

namespace tools {

namespace {

// The sixteen text colours.
const Rgb kText[16] = {{0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},
                       {170, 0, 0},   {170, 0, 170},  {170, 85, 0},   {170, 170, 170},
                       {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
                       {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255}};

double Bayer(int x, int y) {
  static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  return (m[y & 3][x & 3] + 0.5) / 16.0;
}

Rgb Mix(Rgb a, Rgb b, double t) {
  Rgb c;
  for (int k = 0; k < 3; ++k) c[k] = static_cast<uint8_t>(std::lround(a[k] + (b[k] - a[k]) * t));
  return c;
}

// A card's two text colours, bright and dark, as "11 3": whole numbers from 0 to 15.
std::pair<int, int> ParseColours(const std::string& s, int line) {
  std::istringstream in(s);
  std::vector<std::string> parts{std::istream_iterator<std::string>(in), {}};
  if (parts.size() != 2)
    throw SceneError("line " + std::to_string(line) + ": a card's colours are two text colours, " +
                     "bright then dark, from 0 to 15, as in 11 3");
  int c[2];
  for (int k = 0; k < 2; ++k) {
    double v = FieldNumber(parts[static_cast<size_t>(k)], "a card's colours", line);
    if (v < 0 || v > 15 || v != static_cast<int>(v))
      throw SceneError("line " + std::to_string(line) + ": a text colour is a whole number from " +
                       "0 to 15");
    c[k] = static_cast<int>(v);
  }
  return {c[0], c[1]};
}

}  // namespace

IndexedPicture PaintMembers(const SceneSource& src) {
  const int W = 640, H = 480;
  Painter p(W, H);

  int black = p.colour(kText[0]);
  // A dithered ramp from black to deep blue, as behind the intro's letters.
  const int backSteps = 6;
  int back = p.ramp({0, 0, 0}, {0, 0, 64}, backSteps);
  auto backAt = [&](double t, int x, int y) {
    int v = static_cast<int>(
        std::lround(std::clamp(t, 0.0, 1.0) * (backSteps - 1) + Bayer(x, y) - 0.5));
    return back + std::clamp(v, 0, backSteps - 1);
  };
  int chrome = p.ramp(kText[15], kText[11], 4);
  int chrome2 = p.ramp(kText[11], kText[3], 5);
  int shadow = p.colour(kText[1]);
  int rule = p.colour(kText[9]);
  int grey = p.colour(kText[7]);
  int darkGrey = p.colour(kText[8]);
  int white = p.colour(kText[15]);
  int cyan = p.colour(kText[11]);

  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) p.set(x, y, backAt(0.7 - std::fabs(y - 240) / 240.0, x, y));

  auto text = [&](const std::string& s, int x, int y, int scale,
                  const std::function<int(int, int)>& fill) {
    p.paint(p.textMask(x, y, s, scale), fill);
  };

  // The masthead, half the size of the intro's, with its blue drop shadow.
  const MastheadLetters letters;
  const double unit = src.number("unit", 4);
  const double lx = (W - letters.total() * unit) / 2, ly = src.number("logo-y", 10);
  auto letterAt = [&](int x, int y) {
    int bx = x / 2 * 2 + 1, by = y / 2 * 2 + 1;
    return letters.at((bx - lx) / unit, (by - ly) / unit);
  };
  for (int y = static_cast<int>(ly); y < ly + letters.height * unit + unit + 1; ++y)
    for (int x = 0; x < W; ++x) {
      int here = letterAt(x, y);
      if (here >= 0) {
        double t = ((y - ly) / unit) / letters.height;
        bool lit = letterAt(x - static_cast<int>(unit), y) != here && t >= 0.3;
        int c = t < 0.22   ? white
                : t < 0.4  ? chrome + std::clamp(static_cast<int>((t - 0.22) / 0.18 * 4), 0, 3)
                : t < 0.84 ? chrome2 + std::clamp(static_cast<int>((t - 0.4) / 0.44 * 5), 0, 4)
                           : cyan;
        if (lit) c = t < 0.6 ? white : chrome + 2;
        p.set(x, y, c);
      } else if (letterAt(x - static_cast<int>(unit), y - static_cast<int>(unit)) >= 0) {
        p.set(x, y, shadow);
      }
    }

  // The heading in a rule, as the screens head their boxes: "[ contributors ]".
  const std::string heading = "[ " + src.text("heading", "contributors") + " ]";
  const int headY = static_cast<int>(ly + letters.height * unit + 14);
  const int headX = (W - Painter::textWidth(heading, 1)) / 2;
  for (int x = 24; x < W - 24; ++x) {
    bool gap = x >= headX - 8 && x < headX + Painter::textWidth(heading, 1) + 8;
    bool dash = x < 64 ? (x / 8) % 3 != 1 : x >= W - 64 ? (x / 8) % 3 != 1 : true;
    if (!gap && dash) p.set(x, headY + 8, x < 64 || x >= W - 64 ? darkGrey : shadow);
  }
  text(heading, headX, headY, 1, [&](int x, int) {
    return x < headX + 16 || x >= headX + Painter::textWidth(heading, 1) - 16 ? rule : cyan;
  });

  // The cards: two columns of four, each framed in its contributor's colours.
  std::vector<std::string> members = src.all("member");
  const int cardW = 292, cardH = 76, left[2] = {22, 326}, top0 = headY + 26, pitch = 84;
  const size_t cards = 8;
  if (members.size() > cards)
    throw SceneError("line " + std::to_string(src.lineOf("member", cards)) + ": the picture has " +
                     std::to_string(cards) + " cards and this is member " +
                     std::to_string(cards + 1) + ": leave it out or give two a card together");
  for (size_t i = 0; i < members.size(); ++i) {
    const int line = src.lineOf("member", i);
    std::vector<std::string> f = SplitFields(members[i]);
    if (f.size() != 3 || f[0].empty())
      throw SceneError("line " + std::to_string(line) +
                       ": a member is HANDLE | WHAT THEY DID | BRIGHT DARK (two text colours)");
    std::string handle = f[0];
    std::string role = f[1];
    auto [bright, dark] = ParseColours(f[2], line);
    int cx = left[i % 2], cy = top0 + static_cast<int>(i / 2) * pitch;
    int edge = p.colour(kText[dark]);
    int hi = p.colour(kText[bright]);
    int panel = p.ramp(Mix(kText[0], kText[dark], 0.28), kText[0], 4);
    int ramp = p.ramp(kText[15], kText[bright], 3);
    // The panel: a dithered fade from the contributor's dark colour to black, left to right.
    for (int y = cy; y < cy + cardH; ++y)
      for (int x = cx; x < cx + cardW; ++x) {
        double t = static_cast<double>(x - cx) / cardW;
        int v = static_cast<int>(std::lround(t * 3 + Bayer(x, y) - 0.5));
        p.set(x, y, panel + std::clamp(v, 0, 3));
      }
    // The frame: a single line, its top-left corner in the bright colour as if lit.
    for (int x = cx; x < cx + cardW; ++x) {
      p.set(x, cy, x < cx + 40 ? hi : edge);
      p.set(x, cy + cardH - 1, edge);
    }
    for (int y = cy; y < cy + cardH; ++y) {
      p.set(cx, y, y < cy + 24 ? hi : edge);
      p.set(cx + cardW - 1, y, edge);
    }
    // The tile: shade blocks in the dark colour, lighter to the upper left.
    const int tx = cx + 8, ty = cy + 8;
    const char shades[4] = {'\xB2', '\xB1', '\xB0', ' '};
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 8; ++c) {
        int level = std::clamp((r + c) / 3, 0, 3);
        text(std::string(1, shades[level]), tx + c * 8, ty + r * 16, 1,
             [&](int, int) { return edge; });
      }
    // The initial: a text-mode letter blown up, chrome in the contributor's colour, a shadow.
    std::string initial(1, handle.empty() ? '?' : handle[0]);
    Painter::Mask m = p.textMask(tx + 16, ty - 2, initial, 4);
    p.paint(p.shift(m, 4, 4), [&](int, int) { return black; });
    p.paint(m, [&](int, int y) { return ramp + std::clamp((y - ty) * 3 / 64, 0, 2); });
    // Handle and role.
    const int hx = tx + 80;
    text(handle, hx, cy + 12, 2, [&](int, int) { return hi; });
    text(role, hx, cy + 48, 1, [&](int, int) { return grey; });
  }

  std::string footer = src.text("footer");
  text(footer, (W - Painter::textWidth(footer, 1)) / 2, H - 24, 1,
       [&](int, int) { return darkGrey; });
  return p.picture();
}

}  // namespace tools
