#pragma once
// Code page 437 as Unicode.
#include <cstdint>
#include <string>

namespace pc {

extern const char32_t kCp437[256];
// One character as UTF-8; 0 is shown as a space, as the VGA's blank glyph 0 looks.
std::string Cp437ToUtf8(uint8_t ch);

}  // namespace pc
