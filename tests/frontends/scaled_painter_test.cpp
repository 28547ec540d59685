#include "frontends/common/scaled_painter.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    for (int step = 0; step < 8; ++step) {
      if (step % 2) {
        palette[step] = 0xFF0000u + static_cast<uint32_t>(step);  // a glow: colours only
        painter.paint(f, palette, win.target(), c.dest, false, false);
      } else if (step == 6) {
        // New pixels and a new colour in the same frame, apart from each other.
        f.index[5] = 6;
        palette[2] = 0x00FF00u;
        painter.paint(f, palette, win.target(), c.dest, false, true);
      } else {
        f.index[static_cast<size_t>(step * 131) % f.index.size()] = 7;  // one cell redrawn
        painter.paint(f, palette, win.target(), c.dest, false, true);
      }
      ASSERT_EQ(win.pixels, Whole(f, palette, c.ww, c.wh, c.dest))
          << c.fw << "x" << c.fh << " step " << step;
    }
  }
}

TEST(ScaledPainter, AnyRunOfChangesShowsWhatPaintingEverythingShows) {
  // Random cells redrawn, random entries recoloured, both at once, in text cells (scaled 2x by
  // 2.7, as the window at 2x), in 8-wide tiles (a picture, letterboxed) and in a window smaller
  // than the frame; painted into the window's picture, and rectangle by rectangle into a window
  // that keeps its own.
  struct Case {
    int fw, fh, ww, wh;
    PaintRect dest;
  } cases[] = {{90, 48, 180, 130, {0, 0, 180, 130}},
               {64, 48, 150, 100, {11, 2, 128, 96}},
               {72, 40, 50, 30, {3, 2, 45, 25}}};
  std::mt19937 rng(7);
  for (const auto& c : cases) {
    uint32_t palette[256];
    for (int i = 0; i < 256; ++i) palette[i] = 0x010101u * static_cast<uint32_t>(i);
    Window win(c.ww, c.wh), fed(c.ww, c.wh);
    ScaledPainter painter, feeder;
    auto show = [&](const PaintRect& r, const uint32_t* pixels) {
      ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= c.ww &&
                  r.y + r.h <= c.wh);
      for (int y = 0; y < r.h; ++y)
        std::copy_n(pixels + size_t(y) * r.w, r.w, &fed.pixels[size_t(r.y + y) * c.ww + r.x]);
    };
    pc::IndexedFrame f = Frame(c.fw, c.fh, 3);
    painter.paint(f, palette, win.target(), c.dest, true, true);
    feeder.paintEach(f, palette, c.ww, c.wh, c.dest, true, true, show);
    ASSERT_EQ(fed.pixels, win.pixels);
    for (int step = 0; step < 300; ++step) {
      bool pixels = rng() % 2, colours = rng() % 3 != 0;
      if (pixels) {
        int x = static_cast<int>(rng() % c.fw), y = static_cast<int>(rng() % c.fh);
        int w = 1 + static_cast<int>(rng() % 12), h = 1 + static_cast<int>(rng() % 20);
        uint8_t i = static_cast<uint8_t>(rng() % 10);
        for (int yy = y; yy < std::min(c.fh, y + h); ++yy)
          for (int xx = x; xx < std::min(c.fw, x + w); ++xx) f.index[size_t(yy) * c.fw + xx] = i;
      }
      if (colours)
        for (int k = 1 + static_cast<int>(rng() % 3); k > 0; --k) palette[rng() % 10] = rng();
      painter.paint(f, palette, win.target(), c.dest, false, pixels);
      feeder.paintEach(f, palette, c.ww, c.wh, c.dest, false, pixels, show);
      ASSERT_EQ(win.pixels, Whole(f, palette, c.ww, c.wh, c.dest))
          << c.fw << "x" << c.fh << " step " << step;
      ASSERT_EQ(fed.pixels, win.pixels) << c.fw << "x" << c.fh << " step " << step;
    }
  }
}

TEST(ScaledPainter, APaletteChangeRepaintsOnlyThePixelsThatUseTheEntry) {
  pc::IndexedFrame f{80, 48, std::vector<uint8_t>(80 * 48, 0)};
  // Entry 1 only at pixel (18, 20), in the tile at column 2, row 1.
  f.index[20 * 80 + 18] = 1;
  uint32_t palette[256] = {};
  Window win(160, 96);
  ScaledPainter painter;
  painter.paint(f, palette, win.target(), {0, 0, 160, 96}, true, true);
  palette[1] = 0xABCDEF;
  const auto& rects = painter.paint(f, palette, win.target(), {0, 0, 160, 96}, false, false);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0], (PaintRect{36, 40, 2, 2}));
  EXPECT_EQ(win.pixels[size_t(40) * 160 + 36], 0xABCDEFu);
  // Nothing changed: nothing painted, nothing to send.
  EXPECT_TRUE(painter.paint(f, palette, win.target(), {0, 0, 160, 96}, false, true).empty());
  // What did not change is never painted again.
  win.pixels[0] = 0x123456;
  palette[1] = 0x1;
  painter.paint(f, palette, win.target(), {0, 0, 160, 96}, false, false);
  EXPECT_EQ(win.pixels[0], 0x123456u);
}

TEST(ScaledPainter, LinesOfAChangedColourAreSentAsOneRectangleEach) {
  // A frame of 9x16 cells, 8 by 3, at 2x: a line across row 4, one down column 40 through the
  // two tile rows below, and a dot of the same entry in a corner cell far from both.
  pc::IndexedFrame f{72, 48, std::vector<uint8_t>(72 * 48, 0)};
  for (int x = 0; x < 72; ++x) f.index[4 * 72 + x] = 1;
  for (int y = 16; y < 48; ++y) f.index[size_t(y) * 72 + 40] = 1;
  f.index[47 * 72 + 71] = 1;
  uint32_t palette[256] = {};
  Window win(144, 96);
  ScaledPainter painter;
  painter.paint(f, palette, win.target(), {0, 0, 144, 96}, true, true);
  palette[1] = 0x0000AA;
  auto rects = painter.paint(f, palette, win.target(), {0, 0, 144, 96}, false, false);
  std::sort(rects.begin(), rects.end(), [](const PaintRect& a, const PaintRect& b) {
    return a.y < b.y || (a.y == b.y && a.x < b.x);
  });
  // The line across as one rectangle for its eight cells, the line down as one over two tile
  // rows, the dot on its own: the pixels that changed and no more.
  EXPECT_EQ(rects, (std::vector<PaintRect>{{0, 8, 144, 2}, {80, 32, 2, 64}, {142, 94, 2, 2}}));
  EXPECT_EQ(win.pixels, Whole(f, palette, 144, 96, {0, 0, 144, 96}));
  // Boxes in neighbouring cells that nearly line up are sent together.
  f.index[20 * 72 + 10] = 1;  // cell 1 of tile row 1
  f.index[21 * 72 + 20] = 2;  // cell 2
  palette[1] = 0x0000BB;
  painter.paint(f, palette, win.target(), {0, 0, 144, 96}, false, true);
  palette[1] = 0x0000CC;
  palette[2] = 0x0000CC;
  rects = painter.paint(f, palette, win.target(), {0, 0, 144, 96}, false, false);
  EXPECT_NE(std::find(rects.begin(), rects.end(), PaintRect{20, 40, 22, 4}), rects.end());
  EXPECT_EQ(win.pixels, Whole(f, palette, 144, 96, {0, 0, 144, 96}));
}
