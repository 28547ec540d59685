#pragma once
// The picture display in VESA mode 101h: mode set and mode information, the 64 KB window at
// A000h, and what the GIF decoder draws on (picture_display.h).
#include <cstdint>

#include "magazine/media/picture_display.h"

extern uint16_t WindowGranularity;  // KB, from the mode information
extern uint32_t WindowFunction;     // far address of the window function
extern uint16_t CurrentWindow;      // the 64 KB window last selected

// Sets `mode` and reads its mode information; true when the mode can be used.
bool SetVesaMode(uint16_t mode);
void SelectWindow(uint16_t window);
void ResetVesaDisplayState();
