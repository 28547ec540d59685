#include "tools/pack/font_styles.h"

#include <algorithm>

#include "pc/hardware/font_ram.h"

namespace pack {

namespace {

// A face drawn anew from another: heavier strokes, or slanted. The box, block and shade characters
// (B0h-DFh) stay as they are, so that the art's frames and fills join up as before.
//
// Heavier: every stroke grows one dot to the right, except where that would close a one-dot gap
// (the counters of m, w and the like stay open). Bit 7 is the leftmost dot.
uint8_t Heavier(uint8_t line) {
  return static_cast<uint8_t>(line | ((line >> 1) & ~(line << 1)));
}

uint8_t Shifted(uint8_t line, int by) {
  return static_cast<uint8_t>(by > 0 ? line >> by : line << -by);
}

// Slanted: the top rows move a dot right and the bottom rows a dot left. A row where the shift
// changes keeps the dots of both neighbours' positions, so that upright strokes stay joined; a
// glyph that would lose dots over the cell's edge is moved as a whole, or slanted less.
void Slant(uint8_t* glyph) {
  auto shiftOf = [](int row, int base, bool full) {
    int s = row < 6 ? 1 : row < 11 ? 0 : (full ? -1 : 0);
    return s + base;
  };
  for (bool full : {true, false}) {
    for (int base : {0, 1, -1}) {
      bool loses = false;
      for (int row = 0; row < pc::kGlyphHeight && !loses; ++row) {
        int s = shiftOf(row, base, full);
        uint8_t kept = Shifted(Shifted(glyph[row], s), -s);
        loses = kept != glyph[row];
      }
      if (loses) continue;
      uint8_t out[pc::kGlyphHeight];
      for (int row = 0; row < pc::kGlyphHeight; ++row) {
        int s = shiftOf(row, base, full);
        out[row] = Shifted(glyph[row], s);
        if (row > 0 && shiftOf(row - 1, base, full) != s)
          out[row] |= Shifted(glyph[row], shiftOf(row - 1, base, full));
      }
      std::copy(out, out + pc::kGlyphHeight, glyph);
      return;
    }
  }
}

}  // namespace

bool Restyle(std::vector<uint8_t>& glyphs, const std::string& style) {
  if (style.empty()) return true;
  if (style != "heavy" && style != "slanted") return false;
  for (int ch = 0; ch < 256; ++ch) {
    if (ch >= 0xB0 && ch <= 0xDF) continue;
    uint8_t* glyph = &glyphs[static_cast<size_t>(ch * pc::kGlyphHeight)];
    if (style == "heavy") {
      for (int row = 0; row < pc::kGlyphHeight; ++row) glyph[row] = Heavier(glyph[row]);
    } else {
      Slant(glyph);
    }
  }
  return true;
}

}  // namespace pack
