// The contributors' picture: the magazine's heading and a card for each contributor, with a
// pixel sigil grown from the handle, the handle and what they did for the issue.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <sstream>

#include "tools/gif/pictures.h"

namespace tools {

namespace {

uint32_t Hash(const std::string& s) {
  uint32_t h = 2166136261u;
  for (char c : s) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return h;
}

Rgb Scale(Rgb c, double f) {
  Rgb out;
  for (int k = 0; k < 3; ++k) out[k] = static_cast<uint8_t>(std::clamp(c[k] * f, 0.0, 255.0));
  return out;
}

// "R G B", each 0 to 255.
Rgb ParseColour(const std::string& s, int line) {
  std::istringstream in(s);
  std::vector<std::string> parts{std::istream_iterator<std::string>(in), {}};
  if (parts.size() != 3)
    throw SceneError("line " + std::to_string(line) + ": a card's colour is three numbers, red " +
                     "green blue from 0 to 255, as in 120 200 255");
  uint8_t c[3];
  for (int k = 0; k < 3; ++k) {
    double v = FieldNumber(parts[static_cast<size_t>(k)], "a card's colour", line);
    if (v < 0 || v > 255 || v != static_cast<int>(v))
      throw SceneError("line " + std::to_string(line) + ": a colour's parts are whole numbers " +
                       "from 0 to 255");
    c[k] = static_cast<uint8_t>(v);
  }
  return {c[0], c[1], c[2]};
}

}  // namespace

IndexedPicture PaintMembers(const SceneSource& src) {
  const int W = 640, H = 480;
  Painter p(W, H);

  p.colour({0, 0, 0});
  int back = p.ramp({4, 6, 22}, {22, 12, 44}, 16);
  int rule = p.ramp({40, 50, 120}, {140, 90, 220}, 2);
  int outline = p.colour({2, 2, 10});
  int white = p.colour({255, 255, 255});
  int grey = p.colour({150, 150, 180});
  int heading = p.ramp({255, 250, 190}, {255, 80, 150}, 16);
  int sub = p.colour({130, 220, 255});

  // Backdrop: bands of deepening colour and a sparse field of dots.
  for (int y = 0; y < H; ++y) p.fillRect(0, y, W - 1, y, back + std::min(15, y * 16 / H));
  uint32_t seed = 7;
  for (int i = 0; i < 140; ++i) {
    seed = seed * 1664525u + 1013904223u;
    int x = static_cast<int>((seed >> 8) % W);
    seed = seed * 1664525u + 1013904223u;
    int y = static_cast<int>((seed >> 8) % H);
    p.set(x, y, rule + static_cast<int>(seed >> 30 & 1));
  }

  // Heading.
  auto text = [&](const std::string& s, int x, int y, int scale,
                  const std::function<int(int, int)>& fill, int rim) {
    Painter::Mask m = p.textMask(x, y, s, scale);
    if (rim > 0) p.paint(p.grow(m, rim), [&](int, int) { return outline; });
    p.paint(m, fill);
  };
  std::string title = src.text("title", "VELK MAGAZINE");
  std::string head = src.text("heading", "CONTRIBUTORS");
  // The title between shade blocks, as a text-art header would have it.
  const std::string shades = "\xDB\xB2\xB1\xB0 ";
  std::string banner = shades + title + " \xB0\xB1\xB2\xDB";
  int bannerX = (W - Painter::textWidth(banner, 2)) / 2;
  int titleX0 = bannerX + Painter::textWidth(shades, 2);
  int titleX1 = titleX0 + Painter::textWidth(title, 2);
  text(
      banner, bannerX, 14, 2,
      [&](int x, int) { return x >= titleX0 && x < titleX1 ? sub : rule + 1; }, 2);
  const int headY = 50, headScale = 4;
  text(
      head, (W - Painter::textWidth(head, headScale)) / 2, headY, headScale,
      [&](int, int y) { return heading + std::clamp((y - headY) * 16 / (16 * headScale), 0, 15); },
      3);
  p.fillRect(40, 124, W - 41, 125, rule + 1);

  // The cards: two columns, one row of cards every 80 pixels.
  std::vector<std::string> members = src.all("member");
  const int cardW = 284, cardH = 70, left[2] = {30, 326}, top0 = 138, pitch = 78;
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
                       ": a member is HANDLE | WHAT THEY DID | RED GREEN BLUE");
    std::string handle = f[0];
    std::string role = f[1];
    Rgb hue = ParseColour(f[2], line);
    int cx = left[i % 2], cy = top0 + static_cast<int>(i / 2) * pitch;
    int panel = p.colour(Scale(hue, 0.16));
    int edge = p.colour(Scale(hue, 0.55));
    int sigil = p.ramp(Scale(hue, 0.7), hue, 2);
    int name = p.colour(Scale(hue, 1.0));
    // Panel with a lit edge, its corners cut.
    p.fillRect(cx + 2, cy, cx + cardW - 3, cy + cardH - 1, edge);
    p.fillRect(cx, cy + 2, cx + cardW - 1, cy + cardH - 3, edge);
    p.fillRect(cx + 2, cy + 2, cx + cardW - 3, cy + cardH - 3, panel);
    // Sigil: 7x7 cells mirrored about the middle column, from the handle's hash.
    uint32_t h = Hash(handle);
    const int cell = 8, sx = cx + 10, sy = cy + 7;
    p.fillRect(sx - 2, sy - 2, sx + 7 * cell + 1, sy + 7 * cell + 1, outline);
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 4; ++col) {
        uint32_t bits = (h >> ((row * 4 + col) % 31)) ^ (h >> 17 >> (row % 5));
        if (!(bits & 1) && !(row == 3 && col == 3)) continue;
        int shade = sigil + static_cast<int>((bits >> 1) & 1);
        for (int mirror : {col, 6 - col})
          p.fillRect(sx + mirror * cell, sy + row * cell, sx + mirror * cell + cell - 1,
                     sy + row * cell + cell - 1, shade);
      }
    // Handle and role.
    int tx = sx + 7 * cell + 14;
    text(
        handle, tx, cy + 8, 2, [&](int, int) { return name; }, 1);
    text(
        role, tx, cy + 44, 1, [&](int, int) { return white; }, 0);
  }

  std::string footer = src.text("footer");
  text(
      footer, (W - Painter::textWidth(footer, 1)) / 2, H - 24, 1, [&](int, int) { return grey; },
      0);
  return p.picture();
}

}  // namespace tools
