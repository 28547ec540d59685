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
// A tall screen is more than a page; the art tools read at most 1000 rows.
inline constexpr int ScreenRows = 25, MaxTallRows = 1000;
// A sub-menu lists its entries from row 13, one a row, down to row 20.
inline constexpr int FirstMenuRow = 13, MaxMenuEntries = 8;

// The description as a shelf shows it.
inline constexpr size_t MaxSummary = 1024;

// UTF-8 without control characters: one line of a reader's desktop or page.
inline bool Utf8Line(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t more = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 9;
    if (more == 9 || (more == 0 && (c < 0x20 || c == 0x7F)) || (more == 1 && c < 0xC2) ||
        i + more >= s.size() + (more ? 0 : 1))
      return false;
    for (size_t k = 1; k <= more; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    i += more + 1;
  }
  return true;
}

// Printable ASCII only: the screen shows code page 437, which agrees with ASCII there.
inline bool PlainAscii(const std::string& s) {
  for (unsigned char c : s)
    if (c < 0x20 || c > 0x7E) return false;
  return true;
}

}  // namespace content
