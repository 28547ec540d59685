#include "frontends/common/scaled_painter.h"

#include <algorithm>
#include <cstring>

namespace frontends {

namespace {
void Fill(const PaintTarget& t, int x, int y, int w, int h, uint32_t value) {
  for (int row = y; row < y + h; ++row)
    std::fill_n(t.pixels + static_cast<size_t>(row) * t.pitch + x, w, value);
}
}  // namespace

void ScaledPainter::layout(const pc::IndexedFrame& frame, PaintRect dest) {
  dest_ = dest;
  frameWidth_ = frame.width;
  frameHeight_ = frame.height;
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
}

void ScaledPainter::paintSpan(const pc::IndexedFrame& frame, const uint32_t palette[256],
                              const PaintTarget& target, int x0, int x1, int y0, int y1) {
  int left = columnStart_[static_cast<size_t>(x0)], right = columnStart_[static_cast<size_t>(x1)];
  if (right <= left) return;
  for (int y = y0; y < y1; ++y) {
    int top = rowStart_[static_cast<size_t>(y)], bottom = rowStart_[static_cast<size_t>(y) + 1];
    if (bottom <= top) continue;
    const uint8_t* from = &frame.index[static_cast<size_t>(y) * frame.width];
    uint32_t* row = target.pixels + static_cast<size_t>(top) * target.pitch;
    for (int x = x0; x < x1; ++x) {
      uint32_t value = palette[from[x]];
      int end = columnStart_[static_cast<size_t>(x) + 1];
      for (int tx = columnStart_[static_cast<size_t>(x)]; tx < end; ++tx) row[tx] = value;
    }
    // The other target rows of this frame row are copies of the first.
    for (int ty = top + 1; ty < bottom; ++ty)
      std::memcpy(target.pixels + static_cast<size_t>(ty) * target.pitch + left, row + left,
                  static_cast<size_t>(right - left) * sizeof(uint32_t));
  }
}

void ScaledPainter::markDirtyTiles(const pc::IndexedFrame& frame, const uint32_t palette[256],
                                   bool pixelsChanged) {
  bool changed[256];
  bool anyColour = false;
  for (int i = 0; i < 256; ++i) {
    changed[i] = palette[i] != lastPalette_[i];
    anyColour = anyColour || changed[i];
  }
  int tilesX = (frame.width + kTileWidth - 1) / kTileWidth;
  int tilesY = (frame.height + kTileHeight - 1) / kTileHeight;
  dirty_.assign(static_cast<size_t>(tilesX) * tilesY, 0);
  if (!pixelsChanged && !anyColour) return;
  for (int y = 0; y < frame.height; ++y) {
    const uint8_t* now = &frame.index[static_cast<size_t>(y) * frame.width];
    const uint8_t* was = &last_[static_cast<size_t>(y) * frame.width];
    uint8_t* tiles = &dirty_[static_cast<size_t>(y / kTileHeight) * tilesX];
    for (int x = 0; x < frame.width; ++x)
      if (changed[now[x]] || (pixelsChanged && now[x] != was[x])) tiles[x / kTileWidth] = 1;
  }
}

const std::vector<PaintRect>& ScaledPainter::paint(const pc::IndexedFrame& frame,
                                                   const uint32_t palette[256],
                                                   const PaintTarget& target, PaintRect dest,
                                                   bool full, bool pixelsChanged) {
  rects_.clear();
  if (frame.width <= 0 || frame.height <= 0 || !target.pixels) return rects_;
  dest.w = std::min(dest.w, target.width - dest.x);
  dest.h = std::min(dest.h, target.height - dest.y);
  if (full || !(dest == dest_) || frame.width != frameWidth_ || frame.height != frameHeight_ ||
      last_.size() != frame.index.size()) {
    layout(frame, dest);
    // The bars, once: above, below, left and right of the picture.
    Fill(target, 0, 0, target.width, dest.y, 0);
    Fill(target, 0, dest.y + dest.h, target.width, target.height - dest.y - dest.h, 0);
    Fill(target, 0, dest.y, dest.x, dest.h, 0);
    Fill(target, dest.x + dest.w, dest.y, target.width - dest.x - dest.w, dest.h, 0);
    paintSpan(frame, palette, target, 0, frame.width, 0, frame.height);
    rects_.push_back({0, 0, target.width, target.height});
  } else {
    markDirtyTiles(frame, palette, pixelsChanged);
    int tilesX = (frame.width + kTileWidth - 1) / kTileWidth;
    int tilesY = static_cast<int>(dirty_.size()) / tilesX;
    for (int ty = 0; ty < tilesY; ++ty) {
      const uint8_t* tiles = &dirty_[static_cast<size_t>(ty) * tilesX];
      int y0 = ty * kTileHeight, y1 = std::min(frame.height, y0 + kTileHeight);
      for (int tx = 0; tx < tilesX;) {
        if (!tiles[tx]) {
          ++tx;
          continue;
        }
        int run = tx;
        while (run < tilesX && tiles[run]) ++run;
        int x0 = tx * kTileWidth, x1 = std::min(frame.width, run * kTileWidth);
        paintSpan(frame, palette, target, x0, x1, y0, y1);
        PaintRect r{columnStart_[static_cast<size_t>(x0)], rowStart_[static_cast<size_t>(y0)],
                    columnStart_[static_cast<size_t>(x1)] - columnStart_[static_cast<size_t>(x0)],
                    rowStart_[static_cast<size_t>(y1)] - rowStart_[static_cast<size_t>(y0)]};
        // A span right under one of the same columns grows that one.
        auto above = std::find_if(rects_.rbegin(), rects_.rend(), [&](const PaintRect& a) {
          return a.x == r.x && a.w == r.w && a.y + a.h == r.y;
        });
        if (above != rects_.rend())
          above->h += r.h;
        else if (r.w > 0 && r.h > 0)
          rects_.push_back(r);
        tx = run;
      }
    }
  }
  if (pixelsChanged || full) std::memcpy(last_.data(), frame.index.data(), frame.index.size());
  std::memcpy(lastPalette_, palette, sizeof lastPalette_);
  return rects_;
}

}  // namespace frontends
