#pragma once
// Paints the display, scaled, into the 32-bit pixels of a window, touching only what changed
// since it last painted: in each tile of the frame, the box around the pixels whose index or
// whose colour differs, recoloured and scaled into place (each scaled row made once and copied
// down), and the bars around the picture only when everything is painted. The boxes are merged
// into few rectangles, for a front end to send just those on; painted either into a picture the
// size of the window, or rectangle by rectangle into pictures of their own size, so that a
// window fed by rectangles gets them in few, dense rows.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "pc/raster.h"

namespace frontends {

struct PaintRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PaintRect&) const = default;
};

// A window's pixels: `pitch` pixels from one row to the next.
struct PaintTarget {
  uint32_t* pixels = nullptr;
  int pitch = 0;
  int width = 0;
  int height = 0;
};

class ScaledPainter {
 public:
  // Frame pixels are grouped in tiles to decide what to paint again: a text cell (9x16) where
  // the frame is made of them, else 8x16.
  static constexpr int kTileHeight = 16;
  static int TileWidth(const pc::IndexedFrame& frame) { return frame.width % 9 == 0 ? 9 : 8; }

  // Paints `frame` coloured by `palette` (DAC index to the target's pixel value) into `dest` of
  // the target. Everything when `full` (the target's content is unknown: new, resized, exposed)
  // or when the frame's size or the placement changed; else only what differs from the last
  // frame painted: in each tile, the box around the pixels whose indices changed (looked at only
  // when `pixelsChanged`) or whose colours did.
  const std::vector<PaintRect>& paint(const pc::IndexedFrame& frame, const uint32_t palette[256],
                                      const PaintTarget& target, PaintRect dest, bool full,
                                      bool pixelsChanged);

  // A rectangle of the window and its pixels, `where.w` a row.
  using ShowRect = std::function<void(const PaintRect& where, const uint32_t* pixels)>;
  // As paint(), for a window of `width` x `height` that keeps its pixels itself: each rectangle
  // is painted into a picture of its own and given to `show` (everything in bands of rows).
  void paintEach(const pc::IndexedFrame& frame, const uint32_t palette[256], int width, int height,
                 PaintRect dest, bool full, bool pixelsChanged, const ShowRect& show);

 private:
  // Frame pixels [x0, x1) x [y0, y1); empty while x0 >= x1.
  struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1; }
    void add(const Box& b) {
      if (b.empty()) return;
      if (empty()) {
        *this = b;
        return;
      }
      x0 = std::min(x0, b.x0);
      y0 = std::min(y0, b.y0);
      x1 = std::max(x1, b.x1);
      y1 = std::max(y1, b.y1);
    }
  };
  // Where a tile uses one DAC index: the box around those pixels.
  struct Use {
    uint32_t tile;
    Box box;
  };

  // What to paint for a window of `width` x `height`: true when everything (the placement is
  // then laid out anew), else the boxes in `boxes_`.
  bool plan(const pc::IndexedFrame& frame, const uint32_t palette[256], int width, int height,
            PaintRect& dest, bool full, bool pixelsChanged);
  // Remembers the frame and palette painted.
  void painted(const pc::IndexedFrame& frame, const uint32_t palette[256], bool pixelsChanged);
  void layout(const pc::IndexedFrame& frame, PaintRect dest);
  // A box of the frame, scaled into the target, whose pixel (0, 0) is (ox, oy) of the window.
  void paintBox(const pc::IndexedFrame& frame, const uint32_t palette[256],
                const PaintTarget& target, const Box& b, int ox = 0, int oy = 0) const;
  // New pixels: what each tile uses again, and the boxes of pixels that differ from the last
  // frame painted or changed colour.
  void markNewPixels(const pc::IndexedFrame& frame, const bool recolour[256]);
  // A palette change alone: the boxes of the changed entries, found without the pixels.
  void markNewColours(const bool recolour[256]);
  // The boxes of each tile row merged along the row, then down.
  void mergeBoxes();
  // The window's rectangle of a box of frame pixels.
  PaintRect scaled(const Box& b) const;

  PaintRect dest_;
  int frameWidth_ = 0, frameHeight_ = 0;
  int tileWidth_ = 8, tilesX_ = 0, tilesY_ = 0;
  std::vector<int> columnStart_;  // the window column each frame column starts at, and the end
  std::vector<int> rowStart_;     // the same for rows
  std::vector<uint8_t> last_;     // the indices last painted
  uint32_t lastPalette_[256] = {};
  bool usesKnown_ = false;
  std::vector<Use> uses_[256];  // per DAC index, the tiles of the last pixels that use it
  std::vector<Box> dirty_;      // per tile: what to paint again
  std::vector<Box> boxes_;      // what to paint, merged
  std::vector<PaintRect> rects_;
  std::vector<uint32_t> scratch_;  // a rectangle's pixels, for paintEach
};

}  // namespace frontends
