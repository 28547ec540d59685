#pragma once
// The video BIOS's mode set (INT 10h AH=00h) on the board.
namespace pc {

class Board;

// Mode 3 clears the page, homes the cursor, gives the normal cursor shape, the built-in font and
// the standard palette. Mode 101h (set through VBE) shows VESA memory, blanked unless kept, with
// window A at 0; the DAC stays as it is.
void SetVideoMode(Board& board, int mode, bool keepMemory = false);

}  // namespace pc
