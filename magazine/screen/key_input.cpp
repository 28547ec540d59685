#include "magazine/screen/key_input.h"

#include "magazine/screen/port_io.h"

namespace {
// The scan code of an extended key not yet read, as a Pascal CRT keeps it.
uint8_t PendingScanCode = 0;
}  // namespace

uint8_t GetKey() {
  if (PendingScanCode) {
    uint8_t s = PendingScanCode;
    PendingScanCode = 0;
    return s;
  }
  uint16_t word = runtime::ReadKey();
  uint8_t ch = static_cast<uint8_t>(word & 0xFF);
  if (ch == 0) PendingScanCode = static_cast<uint8_t>(word >> 8);
  return ch;
}

bool KeyWaiting() {
  return PendingScanCode != 0 || runtime::KeyAvailable();
}

void FlushKeyboard() {
  runtime::FlushKeyBuffer();
}

void SetKeyboardLeds(uint8_t mask) {
  PortOut(0x60, 0xED);
  // The controller wants a moment between command and data; 512 turns on a PC, none here.
  PortOut(0x60, mask);
}

void ResetKeyInput() {
  PendingScanCode = 0;
}
