/*
 * Fills the glyph table, whole from the built-in font or in part from the caller's data.
 */
#include "pc/hardware/font_ram.h"

#include <algorithm>
#include <cstring>

namespace pc {

void FontRam::loadBuiltin() {
  std::memcpy(glyphs, kBuiltinFont, sizeof glyphs);
}

void FontRam::load(const uint8_t* data, int first, int count) {
  // Clamping keeps the copy inside the table: first 250 with count 10 copies 6 glyphs.
  first = std::clamp(first, 0, 256);
  count = std::clamp(count, 0, 256 - first);
  std::memcpy(glyphs + first * kGlyphHeight, data, static_cast<std::size_t>(count) * kGlyphHeight);
}

}  // namespace pc
