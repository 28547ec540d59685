/*
 * Checks the text console, its delays and its keyboard input against the emulated machine that the
 * fixture provides. The tests call the console functions as a program would, then look at the
 * screen cells, the cursor, the keyboard state or the virtual clock. Colour and cursor position
 * persist between calls, so each test sets those it depends on before it writes.
 */
#include "magazine/screen/console.h"

#include <gtest/gtest.h>

#include <cstring>

#include "magazine/screen/delays.h"
#include "magazine/screen/key_input.h"
#include "tests/support/machine_fixture.h"

using ConsoleTest = MachineTest;

TEST_F(ConsoleTest, ForegroundAndBackgroundSetTheirBitsOnly) {
  struct Case {
    uint8_t start;
    int foreground, background;
    uint8_t expected;
  } cases[] = {
      {0x07, 14, -1, 0x0E},  // bits 0-3, blink cleared
      {0x8F, 3, -1, 0x03},   // blink bit dropped by a colour up to 15
      {0x17, 20, -1, 0x94},  // above 15: low four bits and blink
      {0x1E, -1, 4, 0x4E},   // bits 4-6 only
      {0x9E, -1, 9, 0x9E},   // background keeps three bits: 9 is 1, and blink stays
  };
  for (const auto& c : cases) {
    SetTextAttribute(c.start);
    // A value of -1 skips that setter. For 0x17 and colour 20, the low four bits give 4, being
    // above 15 sets blink, and background 1 stays: 0x94.
    if (c.foreground >= 0) SetForeground(c.foreground);
    if (c.background >= 0) SetBackground(c.background);
    EXPECT_EQ(TextAttribute(), c.expected)
        << int(c.start) << " " << c.foreground << " " << c.background;
  }
}

TEST_F(ConsoleTest, MoveCursorIgnoresPositionsOutsideTheWindow) {
  MoveCursor(10, 5);
  // Each pair lies one step outside a single edge. The cursor must stay where it was, not be
  // clamped to that edge.
  for (auto [c, r] : {std::pair{0, 5}, {81, 5}, {10, 0}, {10, 26}}) {
    MoveCursor(c, r);
    EXPECT_EQ(CursorColumn(), 10);
    EXPECT_EQ(CursorRow(), 5);
  }
  MoveCursor(80, 25);
  EXPECT_EQ(CursorColumn(), 80);
  EXPECT_EQ(CursorRow(), 25);
}

TEST_F(ConsoleTest, WriteTextWrapsAfterColumn80AndScrollsPastRow25) {
  SetTextAttribute(0x1F);
  MoveCursor(79, 1);
  // From column 79, a and b fill the row and c wraps to column 1 of row 2, which leaves the cursor
  // in column 2.
  WriteText("abc");
  EXPECT_EQ(Row(1).substr(78), "ab");
  EXPECT_EQ(Row(2)[0], 'c');
  EXPECT_EQ(CursorColumn(), 2);
  MoveCursor(1, 1);
  WriteText("top");
  MoveCursor(80, 25);
  WriteText("z");  // the last cell wraps, and the screen scrolls
  EXPECT_EQ(Row(24)[79], 'z');
  EXPECT_EQ(CursorRow(), 25);
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(Attr(1, 25), 0x1F);  // the new row is blank in the current colour
  EXPECT_NE(Row(1).substr(0, 3), "top");
}

TEST_F(ConsoleTest, WidenedWindowLetsTheLastCellBeWrittenWithoutScrolling) {
  MoveCursor(1, 1);
  WriteText("keep");
  MoveCursor(80, 25);
  // With the window one column wider than the screen, column 80 is no longer the last, so writing
  // there neither wraps nor scrolls. The cursor moves on to column 81 and stays there after the
  // corner is put back.
  SetWindowCorner(81, 25);
  WriteText("#");
  SetWindowCorner(80, 25);
  EXPECT_EQ(Row(25)[79], '#');
  EXPECT_EQ(Row(1).substr(0, 4), "keep");
  EXPECT_EQ(CursorColumn(), 81);
}

TEST_F(ConsoleTest, ControlsMoveTheCursorAsATerminalDoes) {
  MoveCursor(5, 3);
  WriteText("\r");
  EXPECT_EQ(CursorColumn(), 1);
  // Two letters take the cursor from column 1 to 3, and the backspace brings it back to 2.
  WriteText("ab\b");
  EXPECT_EQ(CursorColumn(), 2);
  WriteText("\n");
  EXPECT_EQ(CursorRow(), 4);
  EXPECT_EQ(CursorColumn(), 2);  // LF alone keeps the column
  WriteText("\a");
  EXPECT_EQ(CursorColumn(), 2);
}

TEST_F(ConsoleTest, ClearScreenAndClearToLineEndUseTheCurrentAttribute) {
  SetTextAttribute(0x4E);
  ClearScreen();
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 1);
  EXPECT_EQ(Attr(80, 25), 0x4E);
  WriteText("hello");
  MoveCursor(3, 1);
  SetTextAttribute(0x07);
  ClearToLineEnd();
  EXPECT_EQ(Row(1).substr(0, 5), "he   ");
  EXPECT_EQ(Attr(2, 1), 0x4E);
  EXPECT_EQ(Attr(3, 1), 0x07);
  EXPECT_EQ(CursorColumn(), 3);
}

TEST_F(ConsoleTest, CursorShapes) {
  HideCursor();
  EXPECT_FALSE(machine->video.cursorVisible());
  ShowCursor();
  EXPECT_TRUE(machine->video.cursorVisible());
  EXPECT_EQ(machine->video.cursorStart, 6);
  EXPECT_EQ(machine->video.cursorEnd, 7);
}

TEST_F(ConsoleTest, ExtendedKeysComeAsZeroThenTheScanCode) {
  machine->keyboard.push(0, pc::scan::kF1);
  machine->keyboard.push('a', 0x1E);
  EXPECT_TRUE(KeyWaiting());
  // A key without a character takes two reads: 0 first, then its scan code. A caller that stops
  // after the 0 would take the 59 for a character.
  EXPECT_EQ(GetKey(), 0);
  EXPECT_TRUE(KeyWaiting());  // the scan code is still to come
  EXPECT_EQ(GetKey(), 59);
  EXPECT_EQ(GetKey(), 'a');
  EXPECT_FALSE(KeyWaiting());
}

TEST_F(ConsoleTest, FlushKeyboardDropsTypeAhead) {
  machine->keyboard.push('x', 0x2D);
  machine->keyboard.push(13, 0x1C);
  FlushKeyboard();
  EXPECT_FALSE(KeyWaiting());
  // Equal head and tail mean an empty ring buffer.
  EXPECT_EQ(machine->keyboard.head, machine->keyboard.tail);
}

TEST_F(ConsoleTest, KeyboardLightsGoThroughTheControllerPort) {
  // Each mask replaces the one before it, and the final 0 turns all the lights off.
  for (uint8_t mask : {1, 2, 4, 0}) {
    SetKeyboardLeds(mask);
    EXPECT_EQ(machine->keyboard.leds, mask);
  }
}

TEST_F(ConsoleTest, DelaysAndRetraceMoveTheVirtualClock) {
  uint64_t t0 = machine->nowUs();
  DelayMs(0);
  EXPECT_EQ(machine->nowUs(), t0);
  DelayMs(250);
  EXPECT_EQ(machine->nowUs(), t0 + 250000);
  // 70 retraces in text mode make one second.
  uint64_t t1 = machine->nowUs();
  for (int i = 0; i < 70; ++i) WaitRetrace();
  // One retrace period is about 14286 microseconds. The tolerance allows for one such period,
  // since the first wait may begin partway through a frame.
  EXPECT_NEAR(static_cast<double>(machine->nowUs() - t1), 1e6, 14300);
}
