#pragma once
// What the GIF decoder draws on: the picture mode switched on, the size of the screen, and rows
// or single pixels put on it. The VESA display provides it.
#include <cstdint>

extern uint16_t ScreenWidth;   // pixels; also the distance in bytes from one row to the next
extern uint16_t ScreenHeight;  // rows; nothing is drawn below them

// Mode 101h with the picture's colours; "vesa error " and exit code 1 when the mode is missing.
void StartPictureMode();
void PutPixel(int x, int y, uint8_t colour);
// Pixels x1..x2 of row y in one block move; false, with nothing written, when they do not lie in
// one window.
bool PutLine(int x1, int y, int x2, const uint8_t* pixels);
