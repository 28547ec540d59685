#pragma once
// The VGA character generator: 256 glyphs of 8x16, one byte a scan line, bit 7 the left dot.
#include <cstdint>

namespace pc {

inline constexpr int kGlyphHeight = 16;
inline constexpr int kGlyphBytes = 256 * kGlyphHeight;

// The built-in code page 437 set, assembled at build time from the system's console fonts.
extern const uint8_t kBuiltinFont[kGlyphBytes];

struct FontRam {
  uint8_t glyphs[kGlyphBytes] = {};
  void loadBuiltin();
  void load(const uint8_t* data, int first, int count);  // 16 bytes a glyph
  const uint8_t* glyph(uint8_t ch) const { return glyphs + ch * kGlyphHeight; }
};

}  // namespace pc
