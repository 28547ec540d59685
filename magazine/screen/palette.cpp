/*
 * Reads and writes the DAC through its ports: an index goes out first, then red, green and blue
 * pass in that order through one data port. SavePalette fills FadeTable, and both fades write that
 * table scaled by FadeLevel without changing it. So the palette must be saved before FadeOut, and
 * FadeIn brings back whatever the table holds.
 */
#include "magazine/screen/palette.h"

#include <cstring>

#include "magazine/screen/delays.h"
#include "magazine/screen/port_io.h"

uint8_t FadeTable[768];
int16_t FadeLevel = 0;

namespace {
constexpr uint16_t kDacReadIndex = 0x3C7;
constexpr uint16_t kDacWriteIndex = 0x3C8;
constexpr uint16_t kDacData = 0x3C9;
constexpr int kFullLevel = 63;

// One step of a fade: written right after a retrace, then held for the delay.
void FadeStep(unsigned delayMs) {
  WaitRetrace();
  WriteScaledPalette(FadeLevel);
  DelayMs(delayMs);
}
}  // namespace

DacColour ReadDacEntry(uint8_t index) {
  PortOut(kDacReadIndex, index);
  DacColour c;
  c.red = PortIn(kDacData);
  c.green = PortIn(kDacData);
  c.blue = PortIn(kDacData);
  return c;
}

void WriteDacEntry(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
  PortOut(kDacWriteIndex, index);
  PortOut(kDacData, red);
  PortOut(kDacData, green);
  PortOut(kDacData, blue);
}

void ReadDacPalette(uint8_t* table) {
  PortOut(kDacReadIndex, 0);
  // The DAC moves on to the next entry after three data reads, so one index write serves all 768
  // bytes.
  for (int i = 0; i < 768; ++i) table[i] = PortIn(kDacData);
}

void WriteDacBlock(const uint8_t* table, uint8_t first, int count) {
  for (int i = 0; i < count; ++i) {
    PortOut(kDacWriteIndex, static_cast<uint8_t>(first + i));
    for (int k = 0; k < 3; ++k) PortOut(kDacData, table[i * 3 + k]);
  }
}

void WriteScaledPalette(int level) {
  PortOut(kDacWriteIndex, 0);
  // Division rounds down: at level 31 a stored 63 becomes 31 and a stored 2 becomes 0.
  for (uint8_t v : FadeTable) PortOut(kDacData, static_cast<uint8_t>(level * v / kFullLevel));
}

void SavePalette() {
  ReadDacPalette(FadeTable);
}

void FadeOut(unsigned delayMs) {
  for (FadeLevel = kFullLevel;; --FadeLevel) {
    FadeStep(delayMs);
    // Tested after the step, so that level 0 is written too.
    if (FadeLevel == 0) break;
  }
}

void FadeIn(unsigned delayMs) {
  for (FadeLevel = 0;; ++FadeLevel) {
    FadeStep(delayMs);
    if (FadeLevel == kFullLevel) break;
  }
}

void ResetPaletteState() {
  std::memset(FadeTable, 0, sizeof FadeTable);
  FadeLevel = 0;
}
