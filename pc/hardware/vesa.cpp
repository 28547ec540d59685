#include "pc/hardware/vesa.h"

#include <algorithm>
#include <cstring>

#include "pc/hardware/text_video.h"

namespace pc {

namespace {
void putWord(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
}  // namespace

void VesaVideo::enterMode(bool keepMemory) {
  if (!keepMemory) std::fill(memory.begin(), memory.end(), uint8_t{0});
  windowPosition = 0;
}

uint16_t VesaVideo::modeInformation(uint16_t mode, uint8_t block[256]) const {
  if (!biosPresent) return 0x4F01;  // AX as it went in: nobody answered
  if ((mode & 0x3FFF) != kModeVesa101 || !mode101) return kVbeFailed;
  std::memset(block, 0, 256);
  putWord(block + 0, 0x001B);  // supported, colour, graphics, no BIOS text output
  block[2] = 0x07;             // window A: present, readable, writable
  block[3] = 0x00;             // no window B
  putWord(block + 4, granularityKb);
  putWord(block + 6, 64);  // window size, KB
  putWord(block + 8, kVesaWindowSegment);
  putWord(block + 10, 0);
  putWord(block + 12, static_cast<uint16_t>(kVbeWindowFunction));
  putWord(block + 14, static_cast<uint16_t>(kVbeWindowFunction >> 16));
  putWord(block + 16, bytesPerLine);
  putWord(block + 18, kVesaWidth);
  putWord(block + 20, kVesaHeight);
  block[22] = 8;   // character cell width
  block[23] = 16;  // and height
  block[24] = 1;   // planes
  block[25] = 8;   // bits per pixel
  block[26] = 1;   // banks
  block[27] = 4;   // packed pixel
  block[28] = 0;   // bank size
  block[29] = 0;   // one image page
  block[30] = 1;
  return kVbeOk;
}

uint16_t VesaVideo::callWindowFunction(uint32_t entry, uint8_t bh, uint8_t bl, uint16_t& position) {
  // A far call anywhere else lands in memory that holds no code of ours: nothing happens.
  if (!biosPresent || entry != kVbeWindowFunction) return 0;
  if (bl != 0) return kVbeFailed;  // only window A exists
  if (bh == 0) {
    windowPosition = position;
    ++windowMoves;
    return kVbeOk;
  }
  if (bh == 1) {
    position = windowPosition;
    return kVbeOk;
  }
  return kVbeFailed;
}

void VesaVideo::store(uint16_t offset, const uint8_t* bytes, uint32_t count) {
  count = std::min<uint32_t>(count, kVesaWindowBytes - offset);
  uint64_t at = static_cast<uint64_t>(windowBase()) + offset;
  if (at >= memory.size()) return;
  count = static_cast<uint32_t>(std::min<uint64_t>(count, memory.size() - at));
  std::memcpy(memory.data() + at, bytes, count);
}

uint8_t VesaVideo::load(uint16_t offset) const {
  uint64_t at = static_cast<uint64_t>(windowBase()) + offset;
  return at < memory.size() ? memory[at] : 0;
}

}  // namespace pc
