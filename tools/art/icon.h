#pragma once
// An icon from a piece of text art: an area of cells drawn as the display shows it, at the
// display's 4:3 shape, centred on black in a square of the given size.
#include <cstdint>
#include <string>
#include <vector>

#include "pc/raster.h"
#include "tools/art/crunch.h"

namespace art {

// `cells` holds at least the 25 rows of a screen; `area` is 1-based and inclusive.
pc::Frame IconPicture(const std::vector<uint8_t>& cells, const CellArea& area, int size);
void WriteIconPng(const std::vector<uint8_t>& cells, const CellArea& area, int size,
                  const std::string& path);

}  // namespace art
