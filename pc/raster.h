#pragma once
// Turns the virtual PC's display into pixels: text mode as 720x400 (9-dot cells, the font RAM,
// the DAC, blink and cursor), mode 101h as 640x480. Every front end and every snapshot uses it.
#include <cstdint>
#include <vector>

namespace pc {

class Board;

struct Frame {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // width * height * 3, rows top to bottom
};

// The display as DAC indices, one a pixel: what the palette then colours. A palette change alone
// (a fade, the article glow) needs only the colouring pass again.
struct IndexedFrame {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> index;
};

// The VGA's 6-bit DAC component as an 8-bit one.
inline uint8_t Dac8(uint8_t v) {
  return static_cast<uint8_t>((v & 63) << 2 | (v & 63) >> 4);
}

// `frame` is the number of the displayed frame; blink (every 16 frames) and the cursor (every 8)
// follow it.
void Rasterize(const Board& machine, uint64_t frame, Frame& out);
void RasterizeIndexed(const Board& machine, uint64_t frame, IndexedFrame& out);
// Colours an indexed frame through the DAC: RGB, or 32-bit 0x00RRGGBB pixels.
void Colour(const IndexedFrame& in, const Board& machine, Frame& out);
void Colour32(const IndexedFrame& in, const Board& machine, uint32_t* pixels, int pitchPixels);
// The frame shown at a given time of the machine's clock.
uint64_t FrameAt(const Board& machine, uint64_t timeUs);

}  // namespace pc
