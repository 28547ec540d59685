#pragma once
// The picture display in VESA mode 101h: mode set and mode information, the 64 KB window at
// A000h, pixels and rows for the GIF decoder.
#include <cstdint>

extern uint16_t WindowGranularity;  // KB, from the mode information
extern uint16_t ScreenWidth;        // pixels; also the distance in bytes from one row to the next
extern uint16_t ScreenHeight;       // rows; nothing is drawn below them
extern uint32_t WindowFunction;     // far address of the window function
extern uint16_t CurrentWindow;      // the 64 KB window last selected

// Sets `mode` and reads its mode information; true when the mode can be used.
bool SetVesaMode(uint16_t mode);
void SelectWindow(uint16_t window);
void PutPixel(int x, int y, uint8_t colour);
// Pixels x1..x2 of row y in one block move; false, with nothing written, when they do not lie in
// one window.
bool PutLine(int x1, int y, int x2, const uint8_t* pixels);
// Mode 101h with the picture's colours; "vesa error " and exit code 1 when the mode is missing.
void StartPictureMode();
void ResetVesaDisplayState();
