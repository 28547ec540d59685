#include "frontends/common/scaled_painter.h"

#include <cstring>

namespace frontends {

namespace {
void Fill(const PaintTarget& t, int x, int y, int w, int h, uint32_t value) {
  for (int row = y; row < y + h; ++row)
    std::fill_n(t.pixels + static_cast<size_t>(row) * t.pitch + x, w, value);
}

// A row of a few pixels is copied faster by hand than by a call.
void CopyPixels(uint32_t* to, const uint32_t* from, int n) {
  if (n > 16) {
    std::memcpy(to, from, static_cast<size_t>(n) * sizeof(uint32_t));
    return;
  }
  for (int i = 0; i < n; ++i) to[i] = from[i];
}
}  // namespace

void ScaledPainter::layout(const pc::IndexedFrame& frame, PaintRect dest) {
  dest_ = dest;
  frameWidth_ = frame.width;
  frameHeight_ = frame.height;
  tileWidth_ = TileWidth(frame);
  tilesX_ = (frame.width + tileWidth_ - 1) / tileWidth_;
  tilesY_ = (frame.height + kTileHeight - 1) / kTileHeight;
  // Frame column c covers the target columns from the first whose nearest column is c.
  columnStart_.resize(static_cast<size_t>(frame.width) + 1);
  for (int c = 0; c <= frame.width; ++c)
    columnStart_[static_cast<size_t>(c)] =
        dest.x +
        static_cast<int>((static_cast<int64_t>(c) * dest.w + frame.width - 1) / frame.width);
  rowStart_.resize(static_cast<size_t>(frame.height) + 1);
  for (int r = 0; r <= frame.height; ++r)
    rowStart_[static_cast<size_t>(r)] =
        dest.y +
        static_cast<int>((static_cast<int64_t>(r) * dest.h + frame.height - 1) / frame.height);
  last_.assign(frame.index.size(), 0);
  usesKnown_ = false;
}

void ScaledPainter::paintBox(const pc::IndexedFrame& frame, const uint32_t palette[256],
                             const PaintTarget& target, const Box& b, int ox, int oy) const {
  int left = columnStart_[static_cast<size_t>(b.x0)],
      right = columnStart_[static_cast<size_t>(b.x1)];
  if (right <= left) return;
  for (int y = b.y0; y < b.y1; ++y) {
    int top = rowStart_[static_cast<size_t>(y)], bottom = rowStart_[static_cast<size_t>(y) + 1];
    if (bottom <= top) continue;
    const uint8_t* from = &frame.index[static_cast<size_t>(y) * frame.width];
    uint32_t* row = target.pixels + static_cast<size_t>(top - oy) * target.pitch;
    for (int x = b.x0; x < b.x1; ++x) {
      uint32_t value = palette[from[x]];
      int end = columnStart_[static_cast<size_t>(x) + 1] - ox;
      for (int tx = columnStart_[static_cast<size_t>(x)] - ox; tx < end; ++tx) row[tx] = value;
    }
    // The other window rows of this frame row are copies of the first.
    for (int ty = top + 1; ty < bottom; ++ty)
      CopyPixels(target.pixels + static_cast<size_t>(ty - oy) * target.pitch + (left - ox),
                 row + (left - ox), right - left);
  }
}

void ScaledPainter::markNewPixels(const pc::IndexedFrame& frame, const bool recolour[256]) {
  for (auto& u : uses_) u.clear();
  // Per tile: the slot of each index it uses, and that index's box.
  int16_t slot[256];
  std::fill_n(slot, 256, int16_t{-1});
  uint8_t used[256];
  Box boxes[256];
  for (int ty = 0; ty < tilesY_; ++ty) {
    int y0 = ty * kTileHeight, y1 = std::min(frame.height, y0 + kTileHeight);
    for (int tx = 0; tx < tilesX_; ++tx) {
      int x0 = tx * tileWidth_, x1 = std::min(frame.width, x0 + tileWidth_);
      uint32_t tile = static_cast<uint32_t>(ty * tilesX_ + tx);
      Box& dirty = dirty_[tile];
      int n = 0;
      for (int y = y0; y < y1; ++y) {
        const uint8_t* now = &frame.index[static_cast<size_t>(y) * frame.width];
        const uint8_t* was = &last_[static_cast<size_t>(y) * frame.width];
        for (int x = x0; x < x1;) {
          // A run of one index at a time.
          uint8_t i = now[x];
          int end = x + 1;
          while (end < x1 && now[end] == i) ++end;
          if (slot[i] < 0) {
            slot[i] = static_cast<int16_t>(n);
            used[n] = i;
            boxes[n++] = Box{};
          }
          Box run{x, y, end, y + 1};
          boxes[slot[i]].add(run);
          if (recolour[i]) {
            dirty.add(run);
          } else {
            for (int k = x; k < end; ++k)
              if (was[k] != i) {
                int last = end;
                while (was[last - 1] == i) --last;
                dirty.add(Box{k, y, last, y + 1});
                break;
              }
          }
          x = end;
        }
      }
      for (int k = 0; k < n; ++k) {
        uses_[used[k]].push_back({tile, boxes[k]});
        slot[used[k]] = -1;
      }
    }
  }
  usesKnown_ = true;
}

void ScaledPainter::markNewColours(const bool recolour[256]) {
  for (int i = 0; i < 256; ++i)
    if (recolour[i])
      for (const Use& u : uses_[i]) dirty_[u.tile].add(u.box);
}

PaintRect ScaledPainter::scaled(const Box& b) const {
  int left = columnStart_[static_cast<size_t>(b.x0)], top = rowStart_[static_cast<size_t>(b.y0)];
  return {left, top, columnStart_[static_cast<size_t>(b.x1)] - left,
          rowStart_[static_cast<size_t>(b.y1)] - top};
}

void ScaledPainter::mergeBoxes() {
  boxes_.clear();
  // Each request to show a rectangle costs about as much as showing a tile's pixels more:
  // boxes along a tile row are painted and sent as one while that wastes no more.
  const int64_t slack = int64_t{columnStart_.back() - columnStart_.front()} / tilesX_ *
                        ((rowStart_.back() - rowStart_.front()) / tilesY_);
  auto area = [&](const Box& b) {
    PaintRect r = scaled(b);
    return int64_t{r.w} * r.h;
  };
  for (int ty = 0; ty < tilesY_; ++ty) {
    const Box* boxes = &dirty_[static_cast<size_t>(ty) * tilesX_];
    size_t rowStart = boxes_.size();
    Box run;
    int64_t runArea = 0;
    // A run that lines up under one of the tile row above grows that one.
    auto flush = [&] {
      if (run.empty()) return;
      for (size_t k = 0; k < rowStart; ++k) {
        Box& above = boxes_[k];
        if (above.x0 == run.x0 && above.x1 == run.x1 && above.y1 == run.y0) {
          above.y1 = run.y1;
          return;
        }
      }
      boxes_.push_back(run);
    };
    for (int tx = 0; tx < tilesX_; ++tx) {
      const Box& b = boxes[tx];
      if (b.empty()) continue;
      int64_t a = area(b);
      if (!run.empty()) {
        Box both = run;
        both.add(b);
        if (area(both) <= runArea + a + slack) {
          run = both;
          runArea += a;
          continue;
        }
        flush();
      }
      run = b;
      runArea = a;
    }
    flush();
  }
}

bool ScaledPainter::plan(const pc::IndexedFrame& frame, const uint32_t palette[256], int width,
                         int height, PaintRect& dest, bool full, bool pixelsChanged) {
  boxes_.clear();
  dest.w = std::min(dest.w, width - dest.x);
  dest.h = std::min(dest.h, height - dest.y);
  if (full || !(dest == dest_) || frame.width != frameWidth_ || frame.height != frameHeight_ ||
      last_.size() != frame.index.size()) {
    layout(frame, dest);
    return true;
  }
  bool recolour[256];
  bool anyColour = false;
  for (int i = 0; i < 256; ++i) {
    recolour[i] = palette[i] != lastPalette_[i];
    anyColour |= recolour[i];
  }
  dirty_.assign(static_cast<size_t>(tilesX_) * tilesY_, Box{});
  if (pixelsChanged || !usesKnown_)
    markNewPixels(frame, recolour);
  else if (anyColour)
    markNewColours(recolour);
  else
    return false;
  mergeBoxes();
  return false;
}

void ScaledPainter::painted(const pc::IndexedFrame& frame, const uint32_t palette[256],
                            bool pixelsChanged) {
  if (pixelsChanged) std::memcpy(last_.data(), frame.index.data(), frame.index.size());
  std::memcpy(lastPalette_, palette, sizeof lastPalette_);
}

const std::vector<PaintRect>& ScaledPainter::paint(const pc::IndexedFrame& frame,
                                                   const uint32_t palette[256],
                                                   const PaintTarget& target, PaintRect dest,
                                                   bool full, bool pixelsChanged) {
  rects_.clear();
  if (frame.width <= 0 || frame.height <= 0 || !target.pixels) return rects_;
  if (plan(frame, palette, target.width, target.height, dest, full, pixelsChanged)) {
    // The bars, once: above, below, left and right of the picture.
    Fill(target, 0, 0, target.width, dest.y, 0);
    Fill(target, 0, dest.y + dest.h, target.width, target.height - dest.y - dest.h, 0);
    Fill(target, 0, dest.y, dest.x, dest.h, 0);
    Fill(target, dest.x + dest.w, dest.y, target.width - dest.x - dest.w, dest.h, 0);
    paintBox(frame, palette, target, Box{0, 0, frame.width, frame.height});
    rects_.push_back({0, 0, target.width, target.height});
    pixelsChanged = true;  // the next call finds what the tiles use, from these pixels
  } else {
    for (const Box& b : boxes_) {
      paintBox(frame, palette, target, b);
      rects_.push_back(scaled(b));
    }
  }
  painted(frame, palette, pixelsChanged);
  return rects_;
}

void ScaledPainter::paintEach(const pc::IndexedFrame& frame, const uint32_t palette[256], int width,
                              int height, PaintRect dest, bool full, bool pixelsChanged,
                              const ShowRect& show) {
  if (frame.width <= 0 || frame.height <= 0 || width <= 0 || height <= 0) return;
  // A picture of the rectangle's size, its pixels painted with (x, y) of the window at its origin;
  // black where the box does not reach (the bars).
  auto showPainted = [&](const PaintRect& r, const Box& b, bool bars) {
    if (r.w <= 0 || r.h <= 0) return;
    if (bars)
      scratch_.assign(static_cast<size_t>(r.w) * r.h, 0);
    else
      scratch_.resize(static_cast<size_t>(r.w) * r.h);
    if (!b.empty())
      paintBox(frame, palette, PaintTarget{scratch_.data(), r.w, r.w, r.h}, b, r.x, r.y);
    show(r, scratch_.data());
  };
  if (plan(frame, palette, width, height, dest, full, pixelsChanged)) {
    // Everything, in bands of whole rows: the bars above, a tile row of the frame at a time with
    // the bars beside it, the bars below.
    constexpr int kBarRows = 64;
    for (int y = 0; y < dest.y; y += kBarRows)
      showPainted({0, y, width, std::min(dest.y, y + kBarRows) - y}, Box{}, true);
    for (int r = 0; r < frame.height; r += kTileHeight) {
      int r1 = std::min(frame.height, r + kTileHeight);
      int top = rowStart_[static_cast<size_t>(r)];
      showPainted({0, top, width, rowStart_[static_cast<size_t>(r1)] - top},
                  Box{0, r, frame.width, r1}, true);
    }
    for (int y = dest.y + dest.h; y < height; y += kBarRows)
      showPainted({0, y, width, std::min(height, y + kBarRows) - y}, Box{}, true);
    pixelsChanged = true;
  } else {
    for (const Box& b : boxes_) showPainted(scaled(b), b, false);
  }
  painted(frame, palette, pixelsChanged);
}

}  // namespace frontends
