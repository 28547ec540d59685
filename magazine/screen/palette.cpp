#include "magazine/screen/palette.h"

#include <cstring>

#include "magazine/screen/console.h"

uint8_t FadeTable[768];
int16_t FadeLevel = 0;

namespace {
constexpr uint16_t DacReadIndex = 0x3C7;
constexpr uint16_t DacWriteIndex = 0x3C8;
constexpr uint16_t DacData = 0x3C9;
constexpr int FullLevel = 63;

// One step of a fade: written right after a retrace, then held for the delay.
void FadeStep(unsigned delayMs) {
  WaitRetrace();
  WriteScaledPalette(FadeLevel);
  DelayMs(delayMs);
}
}  // namespace

DacColour ReadDacEntry(uint8_t index) {
  PortOut(DacReadIndex, index);
  DacColour c;
  c.red = PortIn(DacData);
  c.green = PortIn(DacData);
  c.blue = PortIn(DacData);
  return c;
}

void WriteDacEntry(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
  PortOut(DacWriteIndex, index);
  PortOut(DacData, red);
  PortOut(DacData, green);
  PortOut(DacData, blue);
}

void ReadDacPalette(uint8_t* table) {
  PortOut(DacReadIndex, 0);
  for (int i = 0; i < 768; ++i) table[i] = PortIn(DacData);
}

void WriteDacBlock(const uint8_t* table, uint8_t first, int count) {
  for (int i = 0; i < count; ++i) {
    PortOut(DacWriteIndex, static_cast<uint8_t>(first + i));
    for (int k = 0; k < 3; ++k) PortOut(DacData, table[i * 3 + k]);
  }
}

void WriteScaledPalette(int level) {
  PortOut(DacWriteIndex, 0);
  for (uint8_t v : FadeTable) PortOut(DacData, static_cast<uint8_t>(level * v / FullLevel));
}

void SavePalette() {
  ReadDacPalette(FadeTable);
}

void FadeOut(unsigned delayMs) {
  for (FadeLevel = FullLevel;; --FadeLevel) {
    FadeStep(delayMs);
    if (FadeLevel == 0) break;
  }
}

void FadeIn(unsigned delayMs) {
  for (FadeLevel = 0;; ++FadeLevel) {
    FadeStep(delayMs);
    if (FadeLevel == FullLevel) break;
  }
}

void ResetPaletteState() {
  std::memset(FadeTable, 0, sizeof FadeTable);
  FadeLevel = 0;
}
