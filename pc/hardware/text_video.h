#pragma once
// Text video of the virtual VGA: the page at B800h, the mode, the cursor.
#include <cstddef>
#include <cstdint>

namespace pc {

inline constexpr int kColumns = 80;
inline constexpr int kRows = 25;
inline constexpr std::size_t kPageBytes = kColumns * kRows * 2;  // 4000
inline constexpr std::size_t kTextMemoryBytes = 0x8000;          // B800:0000..7FFF

inline constexpr int kModeText = 3;
inline constexpr int kModeVesa101 = 0x101;

struct TextVideo {
  uint8_t memory[kTextMemoryBytes] = {};
  int mode = kModeText;
  // Cursor position, 0-based as the BIOS keeps it; the column may stand one past the last one.
  int cursorColumn = 0;
  int cursorRow = 0;
  // Cursor shape as the program set it (INT 10h AH=01h), kept as the BIOS keeps it: start and end
  // scan lines of an 8-line cell, as the CGA counted them.
  uint8_t cursorStart = 6;
  uint8_t cursorEnd = 7;

  // The scan lines of the 16-line cell that the cursor covers: the VGA BIOS scales a shape given
  // for 8-line cells (cursor emulation), so 6..7 is the underline at the cell's bottom, 13..14.
  struct ScanLines {
    int first, last;
  };
  ScanLines cursorScanLines() const;

  uint8_t* page() { return memory; }
  const uint8_t* page() const { return memory; }
  uint8_t& charAt(int column, int row) { return memory[(row * kColumns + column) * 2]; }
  uint8_t& attrAt(int column, int row) { return memory[(row * kColumns + column) * 2 + 1]; }
  uint8_t charAt(int column, int row) const { return memory[(row * kColumns + column) * 2]; }
  uint8_t attrAt(int column, int row) const { return memory[(row * kColumns + column) * 2 + 1]; }
  // Bit 5 of the start, or a start below the end once scaled, hides it.
  bool cursorVisible() const;

  // Blanks the page with light grey on black, as a mode set does.
  void clear();
  // BIOS teletype output (INT 10h AH=0Eh): CR, LF, BS and BEL are controls; scrolls the page.
  void teletype(uint8_t ch);
  // Moves rows 2..25 up one row and blanks the last.
  void scrollUp();
};

}  // namespace pc
