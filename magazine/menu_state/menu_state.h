#pragma once
// The state every menu and viewer shares, below both: the menus open the viewers, and each of
// them reads keys into LastKey and ends on LeaveFlag.
#include <cstdint>

// The key last read by the active menu or viewer: a character upper-cased, or an extended key's
// scan code.
extern uint8_t LastKey;
// The row of the highlighted entry, 13 to 20.
extern int16_t MenuRow;
// Set by Esc; the active loop ends when it is 1 at the end of a pass.
extern uint8_t LeaveFlag;

void ResetMenuState();
