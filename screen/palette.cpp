#include "screen/palette.h"

#include <cstring>

uint8_t FadeTable[768];
int16_t FadeLevel = 0;

// The fades arrive with the palette operations.
void SavePalette() {}
void FadeOut(unsigned) {}
void FadeIn(unsigned) {}
void ResetPaletteState() {
  std::memset(FadeTable, 0, sizeof FadeTable);
  FadeLevel = 0;
}
