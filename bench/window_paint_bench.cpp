// What the window's painter costs a frame of the article's glow at 2x: an article-like screen
// (double and single frames, a divider, rules and text, the frames in the glowing entry) with
// entry 1 recoloured every frame, painted into a window's picture, rectangle by rectangle, and,
// for comparison, the whole window every frame.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "frontends/common/scaled_painter.h"
#include "pc/machine.h"

namespace {
using frontends::PaintRect;
using frontends::PaintTarget;
using frontends::ScaledPainter;

constexpr int kWindowW = 1440, kWindowH = 1080;

void Put(pc::Machine& m, int column, int row, uint8_t ch, uint8_t attr) {
  m.video.charAt(column, row) = ch;
  m.video.attrAt(column, row) = attr;
}

// The article viewer's screen as the glow meets it: its frames in attribute 1.
pc::IndexedFrame ArticleScreen(pc::Machine& m) {
  for (int row = 0; row < 25; ++row)
    for (int col = 0; col < 80; ++col) Put(m, col, row, ' ', 0x07);
  for (int col = 1; col < 78; ++col) {
    Put(m, col, 0, 0xCD, 0x01);  // the header's double frame
    Put(m, col, 7, 0xCD, 0x01);
    Put(m, col, 24, 0xC4, 0x01);  // the page's single frame
  }
  for (int row = 1; row < 7; ++row) {
    Put(m, 0, row, 0xBA, 0x01);
    Put(m, 40, row, 0xB3, 0x01);
    Put(m, 78, row, 0xBA, 0x01);
  }
  for (int row = 8; row < 24; ++row) {
    Put(m, 0, row, 0xB3, 0x01);
    Put(m, 78, row, 0xB3, 0x01);
  }
  for (int col = 12; col < 65; ++col) Put(m, col, 11, 0xC4, 0x01);  // the rule under the title
  const char* text = "If you got a pack in the last year you have seen a Marrow logo. He founded";
  for (int row = 13; row < 23; ++row)
    for (int i = 0; text[i]; ++i) Put(m, 2 + i, row, static_cast<uint8_t>(text[i]), 0x03);
  pc::IndexedFrame f;
  pc::RasterizeIndexed(m, 0, f);
  return f;
}

struct Glow {
  pc::Machine m{pc::ClockKind::Virtual};
  pc::IndexedFrame frame = ArticleScreen(m);
  uint32_t palette[256] = {};
  int step = 0;
  void next() { palette[1] = static_cast<uint32_t>(++step % 64) * 4; }
};

// The window's own picture, painted where it changed.
void BM_GlowIntoWindowPicture(benchmark::State& state) {
  Glow g;
  std::vector<uint32_t> window(size_t(kWindowW) * kWindowH);
  PaintTarget t{window.data(), kWindowW, kWindowW, kWindowH};
  ScaledPainter p;
  p.paint(g.frame, g.palette, t, {0, 0, kWindowW, kWindowH}, true, true);
  size_t rects = 0, pixels = 0;
  for (auto _ : state) {
    g.next();
    for (const auto& r : p.paint(g.frame, g.palette, t, {0, 0, kWindowW, kWindowH}, false, false)) {
      ++rects;
      pixels += size_t(r.w) * r.h;
    }
  }
  state.counters["rects"] = benchmark::Counter(double(rects), benchmark::Counter::kAvgIterations);
  state.counters["pixels"] = benchmark::Counter(double(pixels), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GlowIntoWindowPicture);

// Rectangle by rectangle, as the window on X11 is fed.
void BM_GlowRectangleByRectangle(benchmark::State& state) {
  Glow g;
  ScaledPainter p;
  size_t rects = 0, pixels = 0;
  uint32_t sum = 0;
  auto show = [&](const PaintRect& r, const uint32_t* px) {
    ++rects;
    pixels += size_t(r.w) * r.h;
    sum += px[0];
  };
  p.paintEach(g.frame, g.palette, kWindowW, kWindowH, {0, 0, kWindowW, kWindowH}, true, true, show);
  rects = pixels = 0;
  for (auto _ : state) {
    g.next();
    p.paintEach(g.frame, g.palette, kWindowW, kWindowH, {0, 0, kWindowW, kWindowH}, false, false,
                show);
  }
  benchmark::DoNotOptimize(sum);
  state.counters["rects"] = benchmark::Counter(double(rects), benchmark::Counter::kAvgIterations);
  state.counters["pixels"] = benchmark::Counter(double(pixels), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GlowRectangleByRectangle);

// Everything, every frame.
void BM_GlowWholeWindow(benchmark::State& state) {
  Glow g;
  std::vector<uint32_t> window(size_t(kWindowW) * kWindowH);
  PaintTarget t{window.data(), kWindowW, kWindowW, kWindowH};
  ScaledPainter p;
  for (auto _ : state) {
    g.next();
    p.paint(g.frame, g.palette, t, {0, 0, kWindowW, kWindowH}, true, false);
  }
}
BENCHMARK(BM_GlowWholeWindow);
}  // namespace
