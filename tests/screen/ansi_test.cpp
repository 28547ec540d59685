/*
 * Feeds text with escape sequences to AnsiWriteString and checks the cursor, the attribute and the
 * cells that result. The parser keeps its place between calls in the globals AnsiState and
 * AnsiParams, so a sequence may be split over two strings. Tests that need a known start therefore
 * call ResetAnsiState first. Most behaviour is covered by one table of cases, while clears, the
 * last screen cell, split sequences and the parameter limit have tests of their own.
 */
#include "magazine/screen/ansi.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/machine_fixture.h"

namespace {
struct AnsiTest : MachineTest {
  void Start(int column, int row, uint8_t attr) {
    SetTextAttribute(attr);
    MoveCursor(column, row);
  }
};

struct Case {
  const char* what;
  int column, row;  // where the cursor starts
  uint8_t attr;     // the attribute it starts with
  std::string text;
  int endColumn, endRow;
  int endAttr;          // -1: not checked
  // Only the starting row is compared, so a case whose text moves to another row leaves this
  // empty.
  std::string written;  // what row `row` then holds from `column` on ("" not checked)
};

// Colours are easiest to follow bit by bit. From 0x07, code 1 sets the intensity bit (0x0F), 33
// makes the low three bits 6 (0x0E), and 44 puts 1 in bits 4-6 (0x1E). A following 7 drops
// intensity and swaps 6 and 1, giving 0x61. In "1;;34" the empty code counts as 0 and resets to
// 0x07, so only the blue of 34 survives: 0x01.
const Case kCases[] = {
    {"position row then column", 1, 1, 0x07, "\x1b[5;10H", 10, 5, -1, ""},
    {"position without parameters", 40, 12, 0x07, "\x1b[H", 1, 1, -1, ""},
    {"position 0;0 counts as 1;1", 40, 12, 0x07, "\x1b[0;0H", 1, 1, -1, ""},
    {"position past the screen stops at its edge", 1, 1, 0x07, "\x1b[30;99H", 80, 25, -1, ""},
    {"f positions as H does", 1, 1, 0x07, "\x1b[3;4f", 4, 3, -1, ""},
    {"forward stops at column 80", 75, 3, 0x07, "\x1b[10C", 80, 3, -1, ""},
    {"back stops at column 1", 5, 3, 0x07, "\x1b[10D", 1, 3, -1, ""},
    {"forward without a count moves one", 5, 3, 0x07, "\x1b[C", 6, 3, -1, ""},
    {"up stops at row 1", 7, 3, 0x07, "\x1b[9A", 7, 1, -1, ""},
    {"down stops at row 25", 7, 20, 0x07, "\x1b[9B", 7, 25, -1, ""},
    {"down 0 counts as 1", 7, 20, 0x07, "\x1b[0B", 7, 21, -1, ""},
    {"a huge count stays 16-bit", 7, 20, 0x07, "\x1b[99999999A", 7, 1, -1, ""},
    {"m alone resets", 1, 1, 0x4E, "\x1b[m", 1, 1, 0x07, ""},
    {"0m resets", 1, 1, 0xCE, "\x1b[0m", 1, 1, 0x07, ""},
    {"bright yellow on blue", 1, 1, 0x07, "\x1b[1;33;44m", 1, 1, 0x1E, ""},
    {"reverse drops intensity and swaps", 1, 1, 0x07, "\x1b[1;33;44m\x1b[7m", 1, 1, 0x61, ""},
    {"reverse keeps blink", 1, 1, 0x9A, "\x1b[7m", 1, 1, 0xA1, ""},
    {"unknown codes are skipped", 1, 1, 0x07, "\x1b[4;31m", 1, 1, 0x04, ""},
    {"blink on", 1, 1, 0x07, "\x1b[5m", 1, 1, 0x87, ""},
    {"foreground keeps intensity, background and blink", 1, 1, 0x9F, "\x1b[32m", 1, 1, 0x9A, ""},
    {"background has three bits only", 1, 1, 0x07, "\x1b[47m\x1b[43m", 1, 1, 0x67, ""},
    {"an empty code in the middle resets", 1, 1, 0x07, "\x1b[1;;34m", 1, 1, 0x01, ""},
    {"ESC then x: nothing written, x lost", 3, 2, 0x07, "\x1bxab", 5, 2, -1, "ab"},
    {"a question mark ends the sequence", 3, 2, 0x07, "\x1b[?7h", 5, 2, -1, "7h"},
    {"text in the current attribute", 3, 2, 0x07, "\x1b[1;31mhi", 5, 2, 0x0C, "hi"},
    {"tab from column 1 goes to 8", 1, 4, 0x07, "\t", 8, 4, -1, ""},
    {"tab from column 8 goes to 16", 8, 4, 0x07, "\t", 16, 4, -1, ""},
    {"tab from column 79 goes to 80", 79, 4, 0x07, "\t", 80, 4, -1, ""},
    {"tab in column 80 stays", 80, 4, 0x07, "\t", 80, 4, -1, ""},
    {"restore before any save stays", 12, 9, 0x07, "\x1b[u", 12, 9, -1, ""},
    {"save then restore", 12, 9, 0x07, "\x1b[s\x1b[3;3H\x1b[u", 12, 9, -1, ""},
    {"lower-case letters are not sequences", 12, 9, 0x07, "\x1b[3a", 12, 9, -1, ""},
    {"controls pass to the screen", 12, 9, 0x07, "ab\r\ncd", 3, 10, -1, ""},
};
}  // namespace

TEST_F(AnsiTest, SequencesAndCharacters) {
  for (const auto& c : kCases) {
    ResetAnsiState();
    ClearScreen();
    // This must follow ClearScreen, which sends the cursor to column 1 of row 1.
    Start(c.column, c.row, c.attr);
    AnsiWriteString(c.text);
    EXPECT_EQ(CursorColumn(), c.endColumn) << c.what;
    EXPECT_EQ(CursorRow(), c.endRow) << c.what;
    if (c.endAttr >= 0) {
      EXPECT_EQ(TextAttribute(), c.endAttr) << c.what;
    }
    if (!c.written.empty()) {
      EXPECT_EQ(Row(c.row).substr(static_cast<size_t>(c.column - 1), c.written.size()), c.written)
          << c.what;
    }
    // Each case must leave the parser idle with no parameters kept, including those where an
    // unexpected character ends the sequence early.
    EXPECT_EQ(AnsiState, AnsiStep::Text) << c.what;
    EXPECT_TRUE(AnsiParams.empty()) << c.what;
  }
}

// The number and one separator are removed from the front of AnsiParams: "12;5" gives 12 and
// leaves "5". A missing number reads as 0, so ";;" gives 0 and leaves ";". A number too large for
// 16 bits stops at 32767.
TEST_F(AnsiTest, PopAnsiParamTakesOneNumberAndItsSeparator) {
  struct Pop {
    const char* params;
    int16_t value;
    const char* left;
  } pops[] = {{"", 0, ""},   {"12;5", 12, "5"},    {";5", 0, "5"}, {"7", 7, ""},
              {"3;", 3, ""}, {"99999", 32767, ""}, {";;", 0, ";"}};
  for (const auto& p : pops) {
    AnsiParams = p.params;
    EXPECT_EQ(PopAnsiParam(), p.value) << p.params;
    EXPECT_EQ(AnsiParams, p.left) << p.params;
  }
}

TEST_F(AnsiTest, ClearsUseTheCurrentAttribute) {
  for (const char* clear : {"\x1b[J", "\x1b[2J", "\f"}) {
    ResetAnsiState();
    MoveCursor(1, 1);
    WriteText("junk");
    // Moved away from the corner so that the checks below can tell whether the clear brought the
    // cursor home.
    MoveCursor(30, 7);
    // Code 0 resets to 0x07 and 44 sets background 1, hence the 0x17 expected in the far corner.
    AnsiWriteString("\x1b[0;44m");
    AnsiWriteString(clear);
    EXPECT_EQ(Row(1).substr(0, 4), "    ") << clear;
    EXPECT_EQ(Attr(80, 25), 0x17) << clear;
    EXPECT_EQ(CursorColumn(), 1) << clear;
    EXPECT_EQ(CursorRow(), 1) << clear;
  }
  MoveCursor(1, 3);
  WriteText("keep this");
  MoveCursor(5, 3);
  // The clear starts at the cursor's own cell, column 5, and runs to the right, so "keep" stays
  // and the rest turns to spaces. The cursor does not move.
  AnsiWriteString("\x1b[1K");
  EXPECT_EQ(Row(3).substr(0, 9), "keep     ");
  EXPECT_EQ(CursorColumn(), 5);
}

TEST_F(AnsiTest, TheLastCellIsWrittenWithoutScrolling) {
  MoveCursor(1, 1);
  WriteText("top");
  MoveCursor(80, 25);
  AnsiWriteString("Z");
  EXPECT_EQ(Row(25)[79], 'Z');
  // A scroll would have pushed this text off row 1.
  EXPECT_EQ(Row(1).substr(0, 3), "top");
  // The window is back to 80 columns: text still wraps at column 80.
  MoveCursor(79, 10);
  AnsiWriteString("ab");
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 11);
}

// The first string ends inside a sequence with "1;3" collected, and no colour changes yet. The
// second string continues the number, making "1;32", which is bright green, 0x0A. Moving the
// cursor between the two calls must not disturb the parser.
TEST_F(AnsiTest, ASequenceRunsOnIntoTheNextLine) {
  SetTextAttribute(0x07);
  MoveCursor(1, 1);
  AnsiWriteString("one\x1b[1;3");
  EXPECT_EQ(AnsiState, AnsiStep::Csi);
  EXPECT_EQ(TextAttribute(), 0x07);
  MoveCursor(1, 2);
  AnsiWriteString("2mtwo");
  EXPECT_EQ(Row(2).substr(0, 3), "two");
  EXPECT_EQ(Attr(1, 2), 0x0A);
}

// The 254 zeros and the 1 fill the 255 characters that are kept. The sequence still has to end
// normally at its final letter, even after characters were dropped.
TEST_F(AnsiTest, ParametersPastThe255thAreLost) {
  ResetAnsiState();
  std::string longest = "\x1b[" + std::string(254, '0') + "12";  // the 2 is the 256th
  AnsiWriteString(longest);
  EXPECT_EQ(AnsiParams.size(), 255u);
  EXPECT_EQ(AnsiParams.back(), '1');
  AnsiWriteString("C");
  EXPECT_EQ(AnsiState, AnsiStep::Text);
}
