/*
 * Queues keys in a ring whose head and tail are byte offsets stepping by two, and tracks the
 * lights through a two-byte port sequence.
 */
#include "pc/hardware/keyboard.h"

namespace pc {

namespace {
uint16_t next(uint16_t offset) {
  offset = static_cast<uint16_t>(offset + 2);
  return offset >= Keyboard::kBufferEnd ? Keyboard::kBufferStart : offset;
}
}  // namespace

bool Keyboard::push(uint8_t character, uint8_t scanCode) {
  uint16_t after = next(tail);
  // One word stays unused so that a full ring differs from an empty one, leaving room for 15 keys.
  if (after == head) return false;
  words[(tail - kBufferStart) / 2] = static_cast<uint16_t>(scanCode << 8 | character);
  tail = after;
  polledEmpty = false;
  return true;
}

uint16_t Keyboard::pop() {
  if (empty()) return 0;
  uint16_t w = words[(head - kBufferStart) / 2];
  head = next(head);
  return w;
}

int Keyboard::count() const {
  int n = (tail - head) / 2;
  // Negative once tail has wrapped: head 0x3A and tail 0x22 give -12, hence 4.
  return n < 0 ? n + 16 : n;
}

void Keyboard::portWrite(uint8_t value) {
  if (ledCommandPending) {
    leds = value & 7;
    ledCommandPending = false;
  } else if (value == 0xED) {
    ledCommandPending = true;
  }
}

}  // namespace pc
