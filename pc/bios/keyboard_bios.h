#pragma once
// The BIOS keyboard services (INT 16h) over the board's key buffer.
#include <cstdint>

namespace pc {

class Board;

// Read key (AH=00h) once a wait for a key is over: the scan code in the high byte, the character
// in the low byte; Esc when the buffer is still empty (the program is being closed).
uint16_t TakeKey(Board& board);
// Key status (AH=01h): a key waits. An empty answer lets a key script move on.
bool KeyStatus(Board& board);

}  // namespace pc
