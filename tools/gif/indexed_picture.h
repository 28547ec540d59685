#pragma once
// A picture as the magazine shows it: colour indexes row by row and a table of up to 256 colours.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tools {

using Rgb = std::array<uint8_t, 3>;

struct IndexedPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height indexes
  std::vector<Rgb> colours;     // at most 256

  uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

}  // namespace tools
