/*
 * Checks VESA mode requests against the card before passing them to the common mode set.
 */
#include "pc/bios/vbe.h"

#include "pc/bios/video_bios.h"
#include "pc/hardware/board.h"

namespace pc {

uint16_t VbeSetMode(Board& board, uint16_t bx) {
  // Without a VESA BIOS the call's own number comes back, so AX looks untouched.
  if (!board.vesa.biosPresent) return 0x4F02;
  uint16_t mode = bx & 0x3FFF;
  // BX 8101h passes and keeps memory; C101h fails because bit 14 is set.
  if (mode != kModeVesa101 || !board.vesa.mode101 || (bx & 0x4000)) return kVbeFailed;
  SetVideoMode(board, mode, (bx & 0x8000) != 0);
  return kVbeOk;
}

uint16_t VbeModeInformation(const Board& board, uint16_t mode, uint8_t block[256]) {
  return board.vesa.modeInformation(mode, block);
}

}  // namespace pc
