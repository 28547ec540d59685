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

}  // namespace pc
