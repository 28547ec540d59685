/*
 * Draws text-art cells through the virtual PC's video page, up to 25 rows a pass, and stacks the
 * rasterized passes into one tall PNG. A failed write is thrown as ArtError.
 */
#include "tools/art/render.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "formats/png/png_writer.h"
#include "pc/machine.h"
#include "pc/raster.h"
#include "tools/art/art_canvas.h"

namespace art {

namespace {
void WritePngFile(const pc::Frame& frame, const std::string& path) {
  std::string error;
  if (!png_file::WriteRgb(path, frame.width, frame.height, frame.rgb.data(), error))
    throw ArtError(error);
}
}  // namespace

// The row count is a whole division, so trailing bytes short of a full row are not drawn.
void WriteArtPng(const std::vector<uint8_t>& cells, const std::string& path) {
  // The virtual display shows 25 rows at a time: taller art is drawn a screen at a time.
  const int rows = static_cast<int>(cells.size() / kRowBytes);
  pc::Machine machine(pc::ClockKind::Virtual, ".");
  machine.video.cursorStart = 14;  // no cursor in the picture
  machine.video.cursorEnd = 0;
  pc::Frame picture;
  pc::Frame screen;
  // Empty input still makes one pass, with count 0, and gives one cleared row.
  for (int top = 0; top < std::max(rows, 1); top += kScreenRows) {
    int count = std::min(kScreenRows, rows - top);
    machine.video.clear();
    if (count > 0)
      std::memcpy(machine.video.page(), cells.data() + static_cast<size_t>(top) * kRowBytes,
                  static_cast<size_t>(count) * kRowBytes);
    pc::Rasterize(machine, 0, screen);
    if (picture.rgb.empty()) {
      picture.width = screen.width;
      picture.height = 0;
    }
    int cellHeight = screen.height / kScreenRows;
    // Keeps just the rows filled in this pass: 30 rows add 25, then 5, which at 16 pixels each is
    // 80 pixel lines.
    size_t bytes = static_cast<size_t>(std::max(count, 1)) * cellHeight * screen.width * 3;
    picture.rgb.insert(picture.rgb.end(), screen.rgb.begin(),
                       screen.rgb.begin() + static_cast<long>(bytes));
    picture.height += std::max(count, 1) * cellHeight;
  }
  WritePngFile(picture, path);
}

}  // namespace art
