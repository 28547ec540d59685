/*
 * Checks the keyboard from both sides: the ring buffer and light port that hold state, and the
 * stateless functions that build key words. A key word carries the character in its low byte and
 * the scan code in its high byte, which is why the tests mask with 0xFF or 0xFF00.
 */
#include "pc/hardware/keyboard.h"

#include <gtest/gtest.h>

TEST(Keyboard, RingBufferKeepsFifteenKeysAndDropsTheSixteenth) {
  pc::Keyboard k;
  for (int i = 0; i < 15; ++i) EXPECT_TRUE(k.push(static_cast<uint8_t>('a' + i), 0x1E));
  EXPECT_FALSE(k.push('z', 0x2C));  // a full BIOS buffer beeps and drops the key
  EXPECT_EQ(k.count(), 15);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(k.pop() & 0xFF, 'a' + i);
  EXPECT_TRUE(k.empty());
  // Popping an empty buffer returns 0 instead of waiting.
  EXPECT_EQ(k.pop(), 0);
}

TEST(Keyboard, HeadAndTailWrapInsideTheDataArea) {
  pc::Keyboard k;
  // Forty pushes exceed the fifteen-key capacity, so the tail must wrap; popping each round keeps
  // the buffer from filling.
  for (int round = 0; round < 40; ++round) {
    ASSERT_TRUE(k.push(static_cast<uint8_t>(round), 0));
    EXPECT_GE(k.tail, pc::Keyboard::kBufferStart);
    EXPECT_LT(k.tail, pc::Keyboard::kBufferEnd);
    EXPECT_EQ(k.pop(), round);
  }
}

TEST(Keyboard, FlushSetsHeadToTail) {
  pc::Keyboard k;
  k.push('x', 0x2D);
  k.push('y', 0x15);
  k.flush();
  EXPECT_TRUE(k.empty());
  EXPECT_EQ(k.head, k.tail);
}

TEST(Keyboard, LedCommandTakesTheNextByteAsTheMask) {
  pc::Keyboard k;
  k.portWrite(0x05);  // not after EDh: no effect
  EXPECT_EQ(k.leds, 0);
  k.portWrite(0xED);
  k.portWrite(0x04);
  EXPECT_EQ(k.leds, 4);
  k.portWrite(0xED);
  k.portWrite(0xFF);  // only the three lights
  EXPECT_EQ(k.leds, 7);
}

TEST(ScanCodes, EveryPrintableCharacterHasItsKeyAndShiftSharesIt) {
  for (int c = 32; c < 127; ++c) {
    uint16_t word = pc::CharKey(static_cast<char>(c));
    ASSERT_NE(word, 0) << static_cast<char>(c);
    EXPECT_EQ(word & 0xFF, c);
  }
  // Shifted and plain characters of a key, and Alt and Ctrl of a letter, share its scan code.
  const char* pairs[] = {"1!", "=+", "qQ", "]}", ";:", "'\"", "`~", "\\|", "/?", "mM"};
  for (const char* p : pairs) EXPECT_EQ(pc::ScanOfChar(p[0]), pc::ScanOfChar(p[1])) << p;
  for (char l = 'a'; l <= 'z'; ++l) {
    // With scan code 1Eh, 'a' is 1E61h, Alt-A is 1E00h and Ctrl-A is 1E01h.
    EXPECT_EQ(pc::AltKey(l), pc::CharKey(l) & 0xFF00) << l;
    EXPECT_EQ(pc::AltKey(static_cast<char>(l - 'a' + 'A')), pc::AltKey(l));
    EXPECT_EQ(pc::CtrlKey(l), (pc::CharKey(l) & 0xFF00) | (l - 'a' + 1)) << l;
  }
  EXPECT_EQ(pc::AltKey('1'), 0);
  EXPECT_EQ(pc::CharKey('\x7f'), 0);
  EXPECT_EQ(pc::FunctionKey(10), 0x4400);
  // F11 does not continue from F10's code, so the two ranges need separate handling; numbers past
  // F12 give 0.
  EXPECT_EQ(pc::FunctionKey(11), 0x8500);
  EXPECT_EQ(pc::FunctionKey(13), 0);
}
