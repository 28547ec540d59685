#pragma once
// The crunched screen code: a run-length code for an 80-column colour text page, decoded straight
// into the page. The magazine decodes it; the art tools encode it.
#include <cstdint>

namespace crunched {

inline constexpr uint32_t kColumns = 80;
inline constexpr uint32_t kRows = 25;

// The codes: 0-15 set the foreground, 16-23 the background; a new line goes to the start of the
// next row; a space run draws 1-256 spaces (count - 1 follows), a character run 1-256 of one
// character (count - 1, then the character); 28-31 draw nothing; from 32 on, the character.
inline constexpr uint8_t kLastForeground = 15;
inline constexpr uint8_t kLastBackground = 23;
inline constexpr uint8_t kNewLine = 24;
inline constexpr uint8_t kSpaceRun = 25;
inline constexpr uint8_t kCharacterRun = 26;
inline constexpr uint8_t kBlinkToggle = 27;
inline constexpr uint8_t kNothing = 28;
inline constexpr uint8_t kFirstCharacter = 32;

}  // namespace crunched

// Decodes `length` bytes of crunched code into the 4000-byte text page `page`, from its first cell.
// Cells the code does not reach keep what the page held; cells past the page are not written.
void DecodeCrunchedScreen(const uint8_t* data, uint16_t length, uint8_t* page);
