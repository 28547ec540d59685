/*
 * Turns a key of the page into the 16-bit word the PC's BIOS would give for it. BiosKeyForPageKey
 * tries the named keys, then F1 to F10, then Alt or Ctrl with a letter, then plain characters; the
 * first match wins. TouchBarKey builds a PageKey from a button's number, so a touched button can
 * go through the same lookup as a typed key.
 */
#include "frontends/web/web_keys.h"

#include <iterator>

#include "pc/hardware/scan_codes.h"

namespace frontends {

namespace {
struct NamedCode {
  const char* code;
  uint16_t word;
};
// KeyboardEvent.code of the keys with names, as the BIOS delivers them.
constexpr NamedCode kNamedCodes[] = {
    {"Enter", pc::key::kEnter},    {"NumpadEnter", pc::key::kEnter},
    {"Escape", pc::key::kEsc},     {"Backspace", pc::key::kBackspace},
    {"ArrowUp", pc::key::kUp},     {"ArrowDown", pc::key::kDown},
    {"ArrowLeft", pc::key::kLeft}, {"ArrowRight", pc::key::kRight},
    {"PageUp", pc::key::kPgUp},    {"PageDown", pc::key::kPgDn},
    {"Home", pc::key::kHome},      {"End", pc::key::kEnd},
    {"Insert", pc::key::kIns},     {"Delete", pc::key::kDel},
};

struct TouchKey {
  const char* code;
  const char* key;
  bool alt;
};
// A button's number is its index here, so the order matters: 9 is Alt+S, 10 the digit 0.
constexpr TouchKey kTouchBar[] = {
    {"ArrowUp", "ArrowUp", false}, {"ArrowDown", "ArrowDown", false},
    {"Enter", "Enter", false},     {"Escape", "Escape", false},
    {"PageUp", "PageUp", false},   {"PageDown", "PageDown", false},
    {"Home", "Home", false},       {"End", "End", false},
    {"F1", "F1", false},           {"KeyS", "s", true},
    {"Digit0", "0", false},        {"Digit1", "1", false},
    {"Digit2", "2", false},        {"Digit3", "3", false},
    {"Digit4", "4", false},        {"Digit5", "5", false},
    {"Digit6", "6", false},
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
  // Alt and Ctrl are not looked at yet, so Ctrl+ArrowUp gives the same word as ArrowUp.
  for (const auto& n : kNamedCodes)
    if (k.code == n.code) return n.word;
  // F1..F10; F11 and F12 stay the browser's (full screen, its tools).
  if (k.code.size() >= 2 && k.code.size() <= 3 && k.code[0] == 'F' && k.code[1] != '0') {
    // A character that is no digit sets n to 99 and a later digit only raises it, so the range
    // check below refuses both "Fn" (99) and "F12" (12).
    int n = 0;
    for (size_t i = 1; i < k.code.size(); ++i)
      n = k.code[i] >= '0' && k.code[i] <= '9' ? n * 10 + (k.code[i] - '0') : 99;
    if (n >= 1 && n <= 10) return pc::FunctionKey(n);
  }
  // Alt wins when both are held.
  if (char letter = LetterOfCode(k.code); letter && (k.alt || k.ctrl))
    return k.alt ? pc::AltKey(letter) : pc::CtrlKey(letter);
  // Keeps Ctrl+1, say, from being taken for a plain 1.
  if (k.alt || k.ctrl) return std::nullopt;
  // A character: as the layout types it, when the PC's keyboard has a key for it.
  if (k.key.size() == 1)
    if (uint16_t word = pc::CharKey(k.key[0])) return word;
  // Keys whose name is longer than one byte, such as "Shift", end here.
  return std::nullopt;
}

std::optional<PageKey> TouchBarKey(int index) {
  if (index < 0 || index >= static_cast<int>(std::size(kTouchBar))) return std::nullopt;
  const TouchKey& t = kTouchBar[index];
  return PageKey{t.code, t.key, t.alt};
}

}  // namespace frontends
