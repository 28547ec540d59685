/*
 * Answers key reads and status polls from the board's buffer without waiting for a key itself.
 */
#include "pc/bios/keyboard_bios.h"

#include "pc/hardware/board.h"
#include "pc/hardware/scan_codes.h"

namespace pc {

uint16_t TakeKey(Board& board) {
  if (board.keyboard.empty()) return key::kEsc;
  return board.keyboard.pop();
}

bool KeyStatus(Board& board) {
  bool waiting = !board.keyboard.empty();
  // Rewritten by each poll, so a waiting key clears the mark an empty poll left.
  board.keyboard.polledEmpty = !waiting;
  return waiting;
}

}  // namespace pc
