#pragma once
// The crunched screen encoder: writes the run-length code that the magazine's decoder turns back
// into the same page, drawn onto a cleared page.
#include <cstdint>
#include <string>
#include <vector>

namespace art {

// Cells of the page, 1-based and inclusive, that the code must draw even when blank.
struct CellArea {
  int firstColumn, lastColumn, firstRow, lastRow;
  bool Holds(int column, int row) const {
    return column >= firstColumn && column <= lastColumn && row >= firstRow && row <= lastRow;
  }
};

// The shortest code for `page` (4000 bytes) drawn onto a blank page: rows from `drawRows` on are
// left undrawn, as are the blank cells at the end of each row outside `drawn`. Every row ends with
// a new-line code.
std::vector<uint8_t> EncodeCrunched(const std::vector<uint8_t>& page, int drawRows,
                                    const std::vector<CellArea>& drawn = {});

// The code for `page` at exactly `size` bytes, padded with codes that draw nothing. Fails, naming
// `what` and the number of bytes over, when the art does not fit; and when the art reaches rows
// that must stay undrawn, or puts anything but spaces into `spaces`, which are always drawn.
std::vector<uint8_t> CrunchToSize(const std::vector<uint8_t>& page, int drawRows, size_t size,
                                  const std::string& what,
                                  const std::vector<CellArea>& spaces = {});

// What the code draws onto a blank page.
std::vector<uint8_t> DecodeOntoBlank(const std::vector<uint8_t>& code);

}  // namespace art
