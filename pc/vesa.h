#pragma once
// VESA graphics memory of the virtual VGA: mode 101h, 640x480 with one DAC index a pixel.
#include <cstdint>
#include <vector>

namespace pc {

inline constexpr int kVesaWidth = 640;
inline constexpr int kVesaHeight = 480;

struct VesaVideo {
  std::vector<uint8_t> memory = std::vector<uint8_t>(kVesaWidth * kVesaHeight, 0);
};

}  // namespace pc
