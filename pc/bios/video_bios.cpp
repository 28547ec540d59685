/*
 * Records the mode number first, then resets what text or VESA mode needs; another number changes
 * nothing else on the board.
 */
#include "pc/bios/video_bios.h"

#include "pc/hardware/board.h"

namespace pc {

void SetVideoMode(Board& board, int mode, bool keepMemory) {
  board.video.mode = mode;
  if (mode == kModeVesa101) board.vesa.enterMode(keepMemory);
  if (mode == kModeText) {
    board.video.clear();
    board.video.cursorColumn = board.video.cursorRow = 0;
    board.video.cursorStart = 6;
    board.video.cursorEnd = 7;
    board.font.loadBuiltin();
    board.dac.loadStandard();
  }
}

}  // namespace pc
