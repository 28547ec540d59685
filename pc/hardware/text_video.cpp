#include "pc/hardware/text_video.h"

#include <cstring>

namespace pc {

void TextVideo::clear() {
  for (std::size_t i = 0; i < kPageBytes; i += 2) {
    memory[i] = ' ';
    memory[i + 1] = 0x07;
  }
}

void TextVideo::scrollUp() {
  std::memmove(memory, memory + kColumns * 2, kPageBytes - kColumns * 2);
  for (int c = 0; c < kColumns; ++c) {
    charAt(c, kRows - 1) = ' ';
    attrAt(c, kRows - 1) = 0x07;
  }
}

void TextVideo::teletype(uint8_t ch) {
  switch (ch) {
    case 7:
      return;
    case 8:
      if (cursorColumn > 0) --cursorColumn;
      return;
    case 13:
      cursorColumn = 0;
      return;
    case 10:
      ++cursorRow;
      break;
    default:
      if (cursorColumn >= kColumns) cursorColumn = kColumns - 1;
      if (cursorRow >= kRows) cursorRow = kRows - 1;
      charAt(cursorColumn, cursorRow) = ch;
      if (++cursorColumn >= kColumns) {
        cursorColumn = 0;
        ++cursorRow;
      }
      break;
  }
  if (cursorRow >= kRows) {
    scrollUp();
    cursorRow = kRows - 1;
  }
}

TextVideo::ScanLines TextVideo::cursorScanLines() const {
  // As the IBM VGA BIOS does it, for a cell of 16 lines (the last one 15).
  constexpr int kLast = 15;
  int first = cursorStart, last = cursorEnd;
  if ((first & 0x60) == 0x20) return {0x1E, 0};  // the CGA's "no cursor"
  if ((first & 0xE0) || (last & 0xE0)) return {first, last};
  if (last < first) {
    if (last == 0) return {first, last};
    return {last, kLast};
  }
  if ((first | last) >= kLast || last != kLast - 1 || first != kLast) {
    if (last <= 3) return {first, last};
    if (first + 2 < last) return {first > 2 ? (kLast + 1) / 2 : first, kLast};
    // A thin line at the bottom of the 8-line cell stays a thin line at the bottom.
    return {first - last + kLast - 1, kLast - 1};
  }
  return {first, last};
}

bool TextVideo::cursorVisible() const {
  ScanLines lines = cursorScanLines();
  return (lines.first & 0x20) == 0 && lines.first <= lines.last;
}

}  // namespace pc
