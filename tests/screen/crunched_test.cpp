/*
 * Runs the crunched screen decoder over small hand-made byte codes and over inputs built to
 * overrun the page. Every page is filled with a known byte and followed by guard bytes, so a test
 * can tell which cells were written and whether anything landed past the end. A table covers the
 * meaning of the codes, and the later tests cover the length argument and positions beyond the
 * last cell.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/crunched/crunched_screen.h"

namespace {
// 80 columns by 25 rows, two bytes a cell.
constexpr size_t kPage = 4000;
constexpr size_t kGuard = 600;
constexpr uint8_t kOld = 0xEE;  // what the page held before

// A page with guard bytes behind it, all holding kOld.
struct Page {
  std::vector<uint8_t> bytes = std::vector<uint8_t>(kPage + kGuard, kOld);
  void decode(const std::vector<uint8_t>& code) {
    // The length is passed as 16 bits, so a test's code must not exceed 65535 bytes or it would be
    // cut short.
    DecodeCrunchedScreen(code.data(), static_cast<uint16_t>(code.size()), bytes.data());
  }
  uint8_t ch(int column, int row) const { return bytes[((row - 1) * 80 + column - 1) * 2]; }
  uint8_t attr(int column, int row) const { return bytes[((row - 1) * 80 + column - 1) * 2 + 1]; }
  // Counts cells whose two bytes both still hold kOld. A cell drawn as character 0xEE with
  // attribute 0xEE would be counted too, so the codes must not draw that pair.
  int untouched() const {
    int n = 0;
    for (size_t i = 0; i < kPage; i += 2) n += bytes[i] == kOld && bytes[i + 1] == kOld;
    return n;
  }
  bool guardIntact() const {
    for (size_t i = kPage; i < bytes.size(); ++i)
      if (bytes[i] != kOld) return false;
    return true;
  }
};

struct Cell {
  int column, row;
  uint8_t ch, attr;
};

struct Case {
  const char* what;
  std::vector<uint8_t> code;
  std::vector<Cell> cells;  // cells that must hold these
  // Counts distinct cells, not draws: a run with count 81 draws 82 cells, and the N that then
  // overwrites one of them leaves the total at 82.
  int written;              // cells of the page the code reaches
};

// Codes 0 to 15 set the foreground, 16 to 23 the background, 24 starts a new line, 25 and 26 are
// runs and 27 toggles blink. So 27, 20, 14 builds 0x80, then 0xC0, then 0xCE. A run of 256 spaces
// fills three rows and 16 cells, which puts the next character in column 17 of row 4.
const std::vector<Case> kCases = {
    {"nothing", {}, {}, 0},
    {"the attribute starts black on black", {'A'}, {{1, 1, 'A', 0x00}}, 1},
    {"foreground keeps background and blink", {27, 20, 14, 'x'}, {{1, 1, 'x', 0xCE}}, 1},
    {"background keeps foreground and blink", {27, 9, 17, 'x'}, {{1, 1, 'x', 0x99}}, 1},
    {"background code 23 gives light grey", {15, 23, 'x'}, {{1, 1, 'x', 0x7F}}, 1},
    {"two blink toggles give the attribute back", {12, 27, 27, 'x'}, {{1, 1, 'x', 0x0C}}, 1},
    {"a space run of count 0 draws one cell",
     {18, 25, 0, 'z'},
     {{1, 1, ' ', 0x20}, {2, 1, 'z', 0x20}},
     2},
    {"a space run of 255 draws 256 cells in the background",
     {18, 25, 255, 'z'},
     {{1, 1, ' ', 0x20}, {80, 3, ' ', 0x20}, {16, 4, ' ', 0x20}, {17, 4, 'z', 0x20}},
     257},
    {"a character run draws count + 1 copies",
     {3, 26, 2, 0xDB, 'q'},
     {{1, 1, 0xDB, 0x03}, {3, 1, 0xDB, 0x03}, {4, 1, 'q', 0x03}},
     4},
    {"a character run can draw a control character", {7, 26, 0, 24}, {{1, 1, 24, 0x07}}, 1},
    {"a new line goes under the line start",
     {'a', 'b', 24, 'c'},
     {{1, 1, 'a', 0}, {2, 1, 'b', 0}, {1, 2, 'c', 0}},
     3},
    {"a long row spills, the next line overwrites the spill",
     {7, 26, 81, '#', 24, 'N'},
     {{80, 1, '#', 7}, {1, 2, 'N', 7}, {2, 2, '#', 7}, {3, 2, kOld, kOld}},
     82},
    {"bytes 28 to 31 do nothing", {28, 29, 30, 31, 'k', 28}, {{1, 1, 'k', 0}}, 1},
    {"a space run without its count ends decoding", {'a', 25}, {{1, 1, 'a', 0}}, 1},
    {"a character run without its character ends decoding", {'a', 26, 5}, {{1, 1, 'a', 0}}, 1},
    {"a character run without operands ends decoding", {'a', 26}, {{1, 1, 'a', 0}}, 1},
    {"empty rows leave their cells", {24, 24, 'r'}, {{1, 3, 'r', 0}}, 1},
};
}  // namespace

TEST(CrunchedScreen, DecodesByTheCodeTable) {
  for (const auto& c : kCases) {
    Page p;
    p.decode(c.code);
    for (const auto& cell : c.cells) {
      EXPECT_EQ(p.ch(cell.column, cell.row), cell.ch)
          << c.what << " at " << cell.column << "," << cell.row;
      EXPECT_EQ(p.attr(cell.column, cell.row), cell.attr)
          << c.what << " at " << cell.column << "," << cell.row;
    }
    // The total also catches stray writes to cells that the case does not list.
    EXPECT_EQ(2000 - p.untouched(), c.written) << c.what;
    EXPECT_TRUE(p.guardIntact()) << c.what;
  }
}

TEST(CrunchedScreen, LengthCountsEveryByteAndStopsThere) {
  // Only the counted bytes are code: what follows them is not read.
  std::vector<uint8_t> code = {'a', 'b', 'c'};
  Page p;
  DecodeCrunchedScreen(code.data(), 2, p.bytes.data());
  EXPECT_EQ(p.ch(2, 1), 'b');
  EXPECT_EQ(p.ch(3, 1), kOld);
}

TEST(CrunchedScreen, CellsPastThePageAreNotWrittenButDecodingGoesOn) {
  // 25 rows, then a 26th and further: nothing lands past the 4000 bytes.
  std::vector<uint8_t> code = {15, 16};
  for (int row = 0; row < 30; ++row) {
    // Two runs of 256 cover 512 cells, more than six rows. The new line still counts from where
    // the line started, so each pass begins one row lower and the last five begin below the page.
    code.insert(code.end(), {26, 255, '#', 26, 255, '#'});
    code.push_back(24);
  }
  Page p;
  p.decode(code);
  EXPECT_TRUE(p.guardIntact());
  EXPECT_EQ(p.ch(80, 25), '#');
  EXPECT_EQ(p.untouched(), 0);

  // A run that starts on the last cell writes that one cell only.
  std::vector<uint8_t> last = {7};
  for (int row = 1; row < 25; ++row) last.push_back(24);
  // After 24 new lines the position is row 25. Count 78 draws 79 spaces, which leaves column 80
  // for the first of 201 letters; the other 200 must be dropped.
  last.insert(last.end(), {25, 78, 26, 200, 'L'});
  Page q;
  q.decode(last);
  EXPECT_EQ(q.ch(80, 25), 'L');
  EXPECT_TRUE(q.guardIntact());
}

TEST(CrunchedScreen, LongestInputStaysInsideThePage) {
  // 65535 bytes of the widest runs: the position runs far past the page without harm.
  std::vector<uint8_t> code;
  while (code.size() + 3 <= 65535) code.insert(code.end(), {26, 255, '*'});
  Page p;
  // The code is exactly 65535 bytes, 21845 runs of 256 cells. That is over five million cells, so
  // a position kept in 16 bits would wrap round instead of staying past the end.
  p.decode(code);
  EXPECT_TRUE(p.guardIntact());
  EXPECT_EQ(p.untouched(), 0);
}
