/*
 * Draws an area of text cells as a square RGB picture. Screen puts the cells on the text page of a
 * virtual machine and rasterizes it; IconPicture fits the chosen part into the square by averaging
 * samples, and WriteIconPng saves that, throwing ArtError when the writing fails. The area has to
 * lie inside the 80x25 screen, since its pixels are looked up without a check.
 */
#include "tools/art/icon.h"

#include <algorithm>
#include <cstring>

#include "formats/png/png_writer.h"
#include "pc/machine.h"
#include "tools/art/art_canvas.h"

namespace art {

namespace {
// Text mode is 720x400 shown at 4:3: a pixel is this much taller than it is wide.
constexpr double kPixelHeight = (3.0 / 400) / (4.0 / 720);
// Samples a side of each icon pixel, averaged: smooth edges without blurring the blocks.
constexpr int kSamples = 4;

pc::Frame Screen(const std::vector<uint8_t>& cells) {
  pc::Machine machine(pc::ClockKind::Virtual, ".");
  machine.video.cursorStart = 14;  // no cursor in the picture
  machine.video.cursorEnd = 0;
  machine.video.clear();
  // Cells past the 25th row are left out; a shorter input leaves the cleared page below it.
  std::memcpy(machine.video.page(), cells.data(),
              std::min(cells.size(), static_cast<size_t>(kScreenRows) * kRowBytes));
  pc::Frame screen;
  pc::Rasterize(machine, 0, screen);
  return screen;
}
}  // namespace

pc::Frame IconPicture(const std::vector<uint8_t>& cells, const CellArea& area, int size) {
  pc::Frame screen = Screen(cells);
  const int cellWidth = screen.width / kColumns;
  const int cellHeight = screen.height / kScreenRows;
  const int left = (area.firstColumn - 1) * cellWidth;
  const int top = (area.firstRow - 1) * cellHeight;
  const int width = (area.lastColumn - area.firstColumn + 1) * cellWidth;
  const int height = (area.lastRow - area.firstRow + 1) * cellHeight;
  // Source pixels to one icon pixel, across and down, keeping the display's shape.
  const double scale =
      std::max(width, static_cast<int>(height * kPixelHeight + 0.5)) / static_cast<double>(size);
  // Each source pixel is 1.35 times as tall as wide, so fewer of them make up an icon pixel going
  // down. The whole 720x400 screen at size 64 has a scale of 720 / 64 = 11.25 and a down of 8.33,
  // so it fills 48 rows, with 8 black ones above and below.
  const double across = scale, down = scale / kPixelHeight;
  const double offsetX = (size - width / across) / 2, offsetY = (size - height / down) / 2;

  pc::Frame icon;
  icon.width = icon.height = size;
  icon.rgb.assign(static_cast<size_t>(size) * size * 3, 0);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      int sum[3] = {0, 0, 0};
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          double ix = x + (sx + 0.5) / kSamples - offsetX;
          double iy = y + (sy + 0.5) / kSamples - offsetY;
          int px = static_cast<int>(ix * across), py = static_cast<int>(iy * down);
          // The sign is tested on ix and iy because the cast to int turns -0.5 into 0.
          if (ix < 0 || iy < 0 || px >= width || py >= height) continue;  // black border
          const uint8_t* p =
              &screen.rgb[(static_cast<size_t>(top + py) * screen.width + left + px) * 3];
          for (int c = 0; c < 3; ++c) sum[c] += p[c];
        }
      }
      // Divides by all 16 samples, the skipped ones included, so edges fade into the black border.
      for (int c = 0; c < 3; ++c)
        icon.rgb[(static_cast<size_t>(y) * size + x) * 3 + c] =
            static_cast<uint8_t>(sum[c] / (kSamples * kSamples));
    }
  }
  return icon;
}

void WriteIconPng(const std::vector<uint8_t>& cells, const CellArea& area, int size,
                  const std::string& path) {
  std::string error;
  pc::Frame icon = IconPicture(cells, area, size);
  if (!png_file::WriteRgb(path, icon.width, icon.height, icon.rgb.data(), error))
    throw ArtError(error);
}

}  // namespace art
