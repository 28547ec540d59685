#include "frontends/common/scaled_painter.h"

#include <gtest/gtest.h>

#include <random>

using frontends::PaintRect;
using frontends::PaintTarget;
using frontends::ScaledPainter;

namespace {
struct Window {
  int w, h;
  std::vector<uint32_t> pixels;
  Window(int width, int height) : w(width), h(height), pixels(size_t(width) * height, 0xDEAD) {}
  PaintTarget target() { return {pixels.data(), w, w, h}; }
};

// What a painter that paints everything every time shows.
std::vector<uint32_t> Whole(const pc::IndexedFrame& f, const uint32_t* palette, int w, int h,
                            PaintRect dest) {
  Window win(w, h);
  ScaledPainter p;
  p.paint(f, palette, win.target(), dest, true, true);
  return win.pixels;
}

pc::IndexedFrame Frame(int w, int h, uint32_t seed) {
  pc::IndexedFrame f{w, h, std::vector<uint8_t>(size_t(w) * h)};
  std::mt19937 rng(seed);
  for (auto& i : f.index) i = static_cast<uint8_t>(rng() % 8);
  return f;
}
}  // namespace

TEST(ScaledPainter, PaintingWhatChangedShowsWhatPaintingEverythingShows) {
  // Whole scales, the 4:3 stretch of the text mode, and a window smaller than the frame.
  struct Case {
    int fw, fh, ww, wh;
    PaintRect dest;
  } cases[] = {
      {72, 40, 160, 120, {8, 10, 144, 80}},
      {72, 40, 72, 54, {0, 0, 72, 54}},
      {72, 48, 200, 100, {28, 2, 144, 96}},
      {72, 40, 50, 30, {3, 2, 45, 25}},
  };
  for (const auto& c : cases) {
    uint32_t palette[256];
    for (int i = 0; i < 256; ++i) palette[i] = 0x010101u * static_cast<uint32_t>(i);
    Window win(c.ww, c.wh);
    ScaledPainter painter;
    pc::IndexedFrame f = Frame(c.fw, c.fh, 1);
    painter.paint(f, palette, win.target(), c.dest, true, true);
    for (int step = 0; step < 6; ++step) {
      if (step % 2) {
        palette[step] = 0xFF0000u + static_cast<uint32_t>(step);  // a glow: colours only
        painter.paint(f, palette, win.target(), c.dest, false, false);
      } else {
        f.index[static_cast<size_t>(step * 131) % f.index.size()] = 7;  // one cell redrawn
        painter.paint(f, palette, win.target(), c.dest, false, true);
      }
      ASSERT_EQ(win.pixels, Whole(f, palette, c.ww, c.wh, c.dest))
          << c.fw << "x" << c.fh << " step " << step;
    }
  }
}

TEST(ScaledPainter, APaletteChangeRepaintsOnlyTheTilesThatUseTheEntry) {
  pc::IndexedFrame f{80, 48, std::vector<uint8_t>(80 * 48, 0)};
  // Entry 1 only in the tile at column 2, row 1 (pixels 16..23, 16..31).
  f.index[20 * 80 + 18] = 1;
  uint32_t palette[256] = {};
  Window win(160, 96);
  ScaledPainter painter;
  painter.paint(f, palette, win.target(), {0, 0, 160, 96}, true, true);
  palette[1] = 0xABCDEF;
  const auto& rects = painter.paint(f, palette, win.target(), {0, 0, 160, 96}, false, false);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0], (PaintRect{32, 32, 16, 32}));
  EXPECT_EQ(win.pixels[size_t(40) * 160 + 36], 0xABCDEFu);
  // Nothing changed: nothing painted, nothing to send.
  EXPECT_TRUE(painter.paint(f, palette, win.target(), {0, 0, 160, 96}, false, true).empty());
  // What did not change is never painted again.
  win.pixels[0] = 0x123456;
  palette[1] = 0x1;
  painter.paint(f, palette, win.target(), {0, 0, 160, 96}, false, false);
  EXPECT_EQ(win.pixels[0], 0x123456u);
}
