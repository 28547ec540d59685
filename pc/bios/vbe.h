#pragma once
// The VESA BIOS extension's calls (INT 10h AH=4Fh) over the board: a mode set changes the text
// video's mode as well as the card's.
#include <cstdint>

namespace pc {

class Board;

// VBE 4F02h (set mode): BX bits 0-13 the mode, bit 15 keeps video memory. Returns AX.
uint16_t VbeSetMode(Board& board, uint16_t bx);
// VBE 4F01h (return mode information). Returns AX.
uint16_t VbeModeInformation(const Board& board, uint16_t mode, uint8_t block[256]);

}  // namespace pc
