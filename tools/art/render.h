#pragma once
// Pictures of text art: rows of cells drawn as the virtual PC's display shows them.
#include <cstdint>
#include <string>
#include <vector>

namespace art {

// Writes `cells` (160 bytes a row, any number of rows) as a PNG of 720 pixels a row of cells
// and 16 a row.
void WriteArtPng(const std::vector<uint8_t>& cells, const std::string& path);

}  // namespace art
