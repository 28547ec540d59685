#pragma once
// The VGA palette: the DAC's entries, the saved table and the two fades.
#include <cstdint>

extern uint8_t FadeTable[768];
extern int16_t FadeLevel;

void SavePalette();
void FadeOut(unsigned delayMs);
void FadeIn(unsigned delayMs);
void ResetPaletteState();
