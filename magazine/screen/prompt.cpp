/*
 * Turns a spinner and steps the keyboard's lights until a key waits, then reads it; a key other
 * than Enter or Esc is dropped and the wait goes on. Each frame starts at the same column and
 * overwrites the last.
 */
#include "magazine/screen/prompt.h"

#include "magazine/screen/console.h"
#include "magazine/screen/delays.h"
#include "magazine/screen/key_input.h"

namespace {
constexpr int kFrameColumn = 32;
constexpr char kSpinner[4] = {'-', '\\', '|', '/'};

void DrawFrame(char spin) {
  MoveCursor(kFrameColumn, CursorRow());
  SetForeground(8);
  WriteText(spin);
  SetForeground(15);
  WriteText(" p");
  SetForeground(7);
  WriteText("ress");
  SetForeground(15);
  WriteText(" e");
  SetForeground(7);
  WriteText("nter");
  SetForeground(8);
  WriteText(' ');
  WriteText(spin);
}
}  // namespace

void PressEnterPrompt() {
  SetForeground(7);
  uint8_t lights = 1;  // Scroll Lock, then Num Lock, then Caps Lock
  for (;;) {
    while (!KeyWaiting()) {
      SetKeyboardLeds(lights);
      lights = static_cast<uint8_t>(lights * 2);
      // The mask runs 1, 2, 4 and back to 1, one light per spinner turn.
      if (lights == 8) lights = 1;
      DelayMs(200);
      for (char spin : kSpinner) {
        DrawFrame(spin);
        if (KeyWaiting()) break;
        DelayMs(100);
      }
    }
    uint8_t key = UpperCaseKey(GetKey());
    if (key == keys::kEnter || key == keys::kEsc) return;
  }
}
