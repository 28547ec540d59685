#pragma once
// The VGA palette: the DAC's entries, the saved table and the two fades.
#include <cstdint>

extern uint8_t FadeTable[768];
extern int16_t FadeLevel;

struct DacColour {
  uint8_t red, green, blue;
};

DacColour ReadDacEntry(uint8_t index);
void WriteDacEntry(uint8_t index, uint8_t red, uint8_t green, uint8_t blue);
// All 256 entries, three bytes each, into `table`.
void ReadDacPalette(uint8_t* table);
// `count` entries of `table` to the DAC from entry `first`; the index wraps after 255.
void WriteDacBlock(const uint8_t* table, uint8_t first, int count);
// FadeTable at `level` of 63.
void WriteScaledPalette(int level);

void SavePalette();
void FadeOut(unsigned delayMs);
void FadeIn(unsigned delayMs);
void ResetPaletteState();
