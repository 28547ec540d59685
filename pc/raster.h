#pragma once
// Turns the virtual PC's display into pixels: text mode as 720x400 (9-dot cells, the font RAM,
// the DAC, blink and cursor), mode 101h as 640x480. Every front end and every snapshot uses it.
#include <cstdint>
#include <vector>

namespace pc {

class Machine;

struct Frame {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // width * height * 3, rows top to bottom
};

// The VGA's 6-bit DAC component as an 8-bit one.
inline uint8_t Dac8(uint8_t v) {
  return static_cast<uint8_t>((v & 63) << 2 | (v & 63) >> 4);
}

// `frame` is the number of the displayed frame; blink (every 16 frames) and the cursor (every 8)
// follow it.
void Rasterize(const Machine& machine, uint64_t frame, Frame& out);
// The frame shown at a given time of the machine's clock.
uint64_t FrameAt(const Machine& machine, uint64_t timeUs);

}  // namespace pc
