#pragma once
// Where the program draws the description's texts, and what a text may hold: shared by the
// reading and the checks of the description.
#include <cstddef>
#include <string>

namespace content {

// Where the program draws the texts: tags at column 56 over the list's 15 columns; the title line
// centred on row 25, where a character in column 80 would scroll the screen; the header fields
// from columns 51, 52 and 54 of rows 4 to 6.
inline constexpr size_t TagColumns = 15;
inline constexpr size_t TitleColumns = 71;
inline constexpr size_t HeadingColumns = 30, AuthorColumns = 29, LocationColumns = 27;
inline constexpr size_t MaxText = 255;
inline constexpr int ScreenRows = 25, MaxTallRows = 400;

// Printable ASCII only: the screen shows code page 437, which agrees with ASCII there.
inline bool PlainAscii(const std::string& s) {
  for (unsigned char c : s)
    if (c < 0x20 || c > 0x7E) return false;
  return true;
}

}  // namespace content
