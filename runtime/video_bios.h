#pragma once
// The video BIOS and the text page: the mode (INT 10h AH=00h), the cursor (AH=01h, 02h, 03h) and
// the page at B800h that the program writes straight into.
#include <cstddef>
#include <cstdint>

#include "pc/hardware/text_video.h"

namespace runtime {

inline constexpr int kColumns = pc::kColumns;
inline constexpr int kRows = pc::kRows;
inline constexpr std::size_t kPageBytes = pc::kPageBytes;              // the visible 80x25 cells
inline constexpr std::size_t kTextMemoryBytes = pc::kTextMemoryBytes;  // the whole segment
inline constexpr int kModeText = pc::kModeText;
inline constexpr int kModeVesa101 = pc::kModeVesa101;

// B800:0000, kTextMemoryBytes long: character then attribute, row by row.
uint8_t* TextMemory();
// Set mode (AH=00h); the current mode as the BIOS data area keeps it.
void SetVideoMode(int mode);
int VideoMode();

// The cursor, 0-based as the BIOS keeps it.
struct CursorPosition {
  int column;
  int row;
};
CursorPosition GetCursorPosition();
void SetCursorPosition(CursorPosition position);
// The cursor's start and end scan lines.
struct CursorShape {
  uint8_t start;
  uint8_t end;
};
CursorShape GetCursorShape();
void SetCursorShape(CursorShape shape);

}  // namespace runtime
