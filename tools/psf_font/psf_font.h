#pragma once
// PSF console fonts (versions 1 and 2) with their Unicode tables, and assembly of a code page 437
// character set from one or more of them.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tools {

struct PsfFont {
  int width = 8;
  int height = 16;
  std::vector<std::vector<uint8_t>> glyphs;  // height bytes each (width 8)
  std::map<char32_t, int> glyphOf;           // Unicode to glyph index
};

// Reads an uncompressed PSF file; on failure returns nothing and says why in `error`.
std::optional<PsfFont> ReadPsf(const std::vector<uint8_t>& bytes, std::string& error);

// The 256 glyphs of code page 437, 16 bytes each, each taken from the first font that has it.
// Missing glyphs are listed in `missing`.
std::vector<uint8_t> AssembleCp437(const std::vector<PsfFont>& fonts, std::vector<int>& missing);

}  // namespace tools
