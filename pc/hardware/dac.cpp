/*
 * Models palette access as separate read and write cursors, each an entry index and a component
 * counter running red, green, blue. The 8-bit indexes wrap from 255 to 0.
 */
#include "pc/hardware/dac.h"

namespace pc {

void Dac::loadStandard() {
  // The VGA's default 64 EGA-compatible entries: bits rgbRGB, each pair worth 42 and 21.
  for (int i = 0; i < 256; ++i) {
    // Entry 20 (binary 010100) has bits 2 and 4 set, giving red 42, green 21, blue 0, the text
    // mode's brown.
    int e = i & 63;
    uint8_t r = static_cast<uint8_t>(((e >> 2) & 1) * 42 + ((e >> 5) & 1) * 21);
    uint8_t g = static_cast<uint8_t>(((e >> 1) & 1) * 42 + ((e >> 4) & 1) * 21);
    uint8_t b = static_cast<uint8_t>((e & 1) * 42 + ((e >> 3) & 1) * 21);
    entries[i][0] = i < 64 ? r : 0;
    entries[i][1] = i < 64 ? g : 0;
    entries[i][2] = i < 64 ? b : 0;
  }
  writeIndex = readIndex = 0;
  writeComponent = readComponent = 0;
}

void Dac::setReadIndex(uint8_t index) {
  readIndex = index;
  readComponent = 0;
}

void Dac::setWriteIndex(uint8_t index) {
  writeIndex = index;
  // Restarting at red abandons components still pending, so a partly written colour never reaches
  // its entry.
  writeComponent = 0;
}

uint8_t Dac::readData() {
  uint8_t v = entries[readIndex][readComponent];
  if (++readComponent == 3) {
    readComponent = 0;
    ++readIndex;
  }
  return v;
}

void Dac::writeData(uint8_t v) {
  pending[writeComponent] = v & 63;
  if (++writeComponent == 3) {
    for (int k = 0; k < 3; ++k) entries[writeIndex][k] = pending[k];
    writeComponent = 0;
    ++writeIndex;
  }
}

}  // namespace pc
