/*
 * Makes blank text pages and fits drawn art onto a page of a given height. Canvas::Rows refuses
 * art that is too tall, then lays the cells over a page from BlankRows, so whatever the art does
 * not reach stays blank.
 */
#include "tools/art/art_canvas.h"

#include <algorithm>

namespace art {

std::vector<uint8_t> BlankRows(int rows) {
  std::vector<uint8_t> page(static_cast<size_t>(rows) * kRowBytes);
  for (size_t i = 0; i < page.size(); i += 2) {
    page[i] = kBlankChar;
    page[i + 1] = kBlankAttr;
  }
  return page;
}

std::vector<uint8_t> Canvas::Rows(int count, const std::string& what) const {
  if (rows > count)
    throw ArtError(what + ": the art is " + std::to_string(rows) + " rows tall, " +
                   std::to_string(rows - count) + " more than the " + std::to_string(count) +
                   " rows of the screen: cut it to " + std::to_string(count) + " rows" +
                   (count == kScreenRows
                        ? std::string()
                        : ", or give the screen " + std::to_string(rows) +
                              " rows in issue.txt (opens NAME rows " + std::to_string(rows) + ")"));
  std::vector<uint8_t> page = BlankRows(count);
  // The smaller size bounds the copy, so short art fills just the top of the page.
  std::copy_n(cells.begin(), std::min(cells.size(), page.size()), page.begin());
  return page;
}

}  // namespace art
