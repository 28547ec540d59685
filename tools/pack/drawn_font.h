#pragma once
// A character set drawn as text: for each of the 256 codes a line that starts with the code in
// hex (anything after it is a note), then 16 rows of 8 dots, '#' lit and '.' dark. Lines that
// start with '#' before a glyph's code and empty lines are comments.
#include <cstdint>
#include <string>
#include <vector>

namespace pack {

// The 4096 bytes of the set, or empty with `error` saying where ("LINE: what").
std::vector<uint8_t> ReadDrawnFont(const std::string& text, std::string& error);

}  // namespace pack
