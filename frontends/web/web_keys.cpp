#include "frontends/web/web_keys.h"

#include "frontends/common/bios_keys.h"

namespace frontends {

namespace {
struct NamedCode {
  const char* code;
  const char* name;
};
// KeyboardEvent.code of the keys with names in the key table.
constexpr NamedCode kNamedCodes[] = {
    {"Enter", "enter"},
    {"NumpadEnter", "enter"},
    {"Escape", "esc"},
    {"Tab", "tab"},
    {"Backspace", "backspace"},
    {"ArrowUp", "up"},
    {"ArrowDown", "down"},
    {"ArrowLeft", "left"},
    {"ArrowRight", "right"},
    {"PageUp", "pgup"},
    {"PageDown", "pgdn"},
    {"Home", "home"},
    {"End", "end"},
    {"Insert", "ins"},
    {"Delete", "del"},
    {"F1", "f1"},
    {"F2", "f2"},
    {"F3", "f3"},
    {"F4", "f4"},
    {"F5", "f5"},
    {"F6", "f6"},
    {"F7", "f7"},
    {"F8", "f8"},
    {"F9", "f9"},
    {"F10", "f10"},
};

// "KeyA".."KeyZ" as the letter, else 0.
char LetterOfCode(const std::string& code) {
  if (code.size() == 4 && code.compare(0, 3, "Key") == 0 && code[3] >= 'A' && code[3] <= 'Z')
    return static_cast<char>(code[3] - 'A' + 'a');
  return 0;
}
}  // namespace

std::optional<uint16_t> BiosKeyForPageKey(const PageKey& k) {
  if (k.meta) return std::nullopt;
  for (const auto& n : kNamedCodes)
    if (k.code == n.code) return BiosKeyForName(n.name);
  if (char letter = LetterOfCode(k.code); letter && (k.alt || k.ctrl)) {
    if (k.alt) return BiosKeyForName(std::string("alt-") + letter);
    // Ctrl+letter: the letter's scan code with the control character.
    uint16_t scan = static_cast<uint16_t>(*BiosKeyForChar(letter) & 0xFF00);
    return static_cast<uint16_t>(scan | (letter - 'a' + 1));
  }
  if (k.alt || k.ctrl) return std::nullopt;
  // A character: as the layout types it, when it is one the PC's table knows.
  if (k.key.size() == 1) return BiosKeyForChar(k.key[0]);
  return std::nullopt;
}

}  // namespace frontends
