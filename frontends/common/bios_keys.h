#pragma once
// Keys by the names a key script writes them with, as the BIOS delivers them (the words of
// pc/hardware/scan_codes.h).
#include <cstdint>
#include <optional>
#include <string>

namespace frontends {

// A printable ASCII character (32..126) with its key's scan code.
std::optional<uint16_t> BiosKeyForChar(char ch);
// Named keys: enter, esc, space, tab, backspace, up, down, left, right, pgup, pgdn, home, end,
// ins, del, f1..f12, alt-a..alt-z.
std::optional<uint16_t> BiosKeyForName(const std::string& name);

}  // namespace frontends
