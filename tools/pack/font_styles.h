#pragma once
// The faces the font programs draw anew from another set: "heavy" and "slanted".
#include <cstdint>
#include <string>
#include <vector>

namespace pack {

// Redraws the letters of 4096 bytes of 8x16 glyphs in the style; the box, block and shade
// characters stay as they are. An empty style leaves the set alone; false for an unknown one.
bool Restyle(std::vector<uint8_t>& glyphs, const std::string& style);

}  // namespace pack
