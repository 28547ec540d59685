#pragma once
// Paints the display, scaled, into a 32-bit picture the size of a window, touching only what
// changed since it last painted: the spans of the frame whose pixels or whose colours differ,
// recoloured and scaled into place (each scaled row made once and copied down), and the bars
// around the picture only when everything is painted. Answers the rectangles it painted, for a
// front end to send just those on.
#include <cstdint>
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
  // Frame pixels are grouped in tiles this size to decide what to paint again.
  static constexpr int kTileWidth = 8, kTileHeight = 16;

  // Paints `frame` coloured by `palette` (DAC index to the target's pixel value) into `dest` of
  // the target. Everything when `full` (the target's content is unknown: new, resized, exposed)
  // or when the frame's size or the placement changed; else only the tiles whose indices differ
  // from the last frame painted (looked at only when `pixelsChanged`) or whose colours changed.
  const std::vector<PaintRect>& paint(const pc::IndexedFrame& frame, const uint32_t palette[256],
                                      const PaintTarget& target, PaintRect dest, bool full,
                                      bool pixelsChanged);

 private:
  void layout(const pc::IndexedFrame& frame, PaintRect dest);
  // Source span [x0, x1) x [y0, y1) of the frame, scaled into the target.
  void paintSpan(const pc::IndexedFrame& frame, const uint32_t palette[256],
                 const PaintTarget& target, int x0, int x1, int y0, int y1);
  void markDirtyTiles(const pc::IndexedFrame& frame, const uint32_t palette[256],
                      bool pixelsChanged);

  PaintRect dest_;
  int frameWidth_ = 0, frameHeight_ = 0;
  std::vector<int> columnStart_;  // the target column each frame column starts at, and the end
  std::vector<int> rowStart_;     // the same for rows
  std::vector<uint8_t> last_;     // the indices last painted
  uint32_t lastPalette_[256] = {};
  std::vector<uint8_t> dirty_;  // a flag per tile
  std::vector<PaintRect> rects_;
};

}  // namespace frontends
