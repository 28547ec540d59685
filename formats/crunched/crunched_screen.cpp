#include "formats/crunched/crunched_screen.h"

namespace {
using crunched::kBlinkToggle, crunched::kCharacterRun, crunched::kFirstCharacter,
    crunched::kLastBackground, crunched::kLastForeground, crunched::kNewLine, crunched::kSpaceRun;
constexpr uint32_t kRowCells = crunched::kColumns;
constexpr uint32_t kPageCells = kRowCells * crunched::kRows;
}  // namespace

void DecodeCrunchedScreen(const uint8_t* data, uint16_t length, uint8_t* page) {
  uint8_t attribute = 0;
  // Cell numbers from the page's first cell; at most 256 cells a byte, so they cannot overflow.
  uint32_t position = 0;
  uint32_t lineStart = 0;
  auto put = [&](uint8_t ch, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i, ++position)
      if (position < kPageCells) {
        page[position * 2] = ch;
        page[position * 2 + 1] = attribute;
      }
  };
  uint32_t at = 0;
  while (at < length) {
    uint8_t code = data[at++];
    if (code <= kLastForeground) {
      attribute = static_cast<uint8_t>((attribute & 0xF0) | code);
    } else if (code <= kLastBackground) {
      attribute = static_cast<uint8_t>((attribute & 0x8F) | ((code - 16) << 4));
    } else if (code == kNewLine) {
      lineStart += kRowCells;
      position = lineStart;
    } else if (code == kSpaceRun) {
      if (length - at < 1) return;  // the count lies past the input: the run is not drawn
      put(' ', data[at++] + 1u);
    } else if (code == kCharacterRun) {
      if (length - at < 2) return;
      uint32_t count = data[at] + 1u;
      uint8_t ch = data[at + 1];
      at += 2;
      put(ch, count);
    } else if (code == kBlinkToggle) {
      attribute ^= 0x80;
    } else if (code >= kFirstCharacter) {
      put(code, 1);
    }
    // 28 to 31 do nothing.
  }
}
