#pragma once
// The BIOS keyboard: the ring buffer of the BIOS data area with its head and tail words, and the
// keyboard controller's lights.
#include <cstdint>

#include "pc/hardware/scan_codes.h"

namespace pc {

// Light mask bits, as the controller's EDh command takes them.
namespace led {
inline constexpr uint8_t kScroll = 1, kNum = 2, kCaps = 4;
}

struct Keyboard {
  // 0040:001E..003D holds 16 words; head and tail are offsets into the data area, as on a PC.
  static constexpr uint16_t kBufferStart = 0x1E;
  static constexpr uint16_t kBufferEnd = 0x3E;
  uint16_t head = kBufferStart;
  uint16_t tail = kBufferStart;
  uint16_t words[16] = {};
  uint8_t leds = 0;
  bool ledCommandPending = false;  // EDh seen on port 60h, the mask byte comes next
  bool polledEmpty = false;        // the program last asked for a key and found none

  bool empty() const { return head == tail; }
  // A key as the BIOS stores it: scan code in the high byte, character in the low byte.
  // A full buffer drops the key, as the BIOS does.
  bool push(uint8_t character, uint8_t scanCode);
  bool pushWord(uint16_t word) { return push(word & 0xFF, word >> 8); }
  uint16_t pop();  // 0 when empty
  void flush() { head = tail; }
  int count() const;
  // Port 60h writes: EDh then the mask sets the lights.
  void portWrite(uint8_t value);
};

}  // namespace pc
