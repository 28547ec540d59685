#pragma once
// The page's keys as the PC BIOS delivers them: KeyboardEvent.code (the key's place, whatever the
// layout) for the named keys and the Alt and Ctrl letters, KeyboardEvent.key for the characters.
#include <cstdint>
#include <optional>
#include <string>

namespace frontends {

struct PageKey {
  std::string code;  // "ArrowUp", "KeyS", "F1", ...
  std::string key;   // "a", "A", "1", "Enter", ...
  bool alt = false;
  bool ctrl = false;
  bool meta = false;
};

// The BIOS word the key gives, or none for keys the PC had no use for (F11, F12, lone modifiers)
// and those the browser keeps (Meta combinations).
std::optional<uint16_t> BiosKeyForPageKey(const PageKey& k);

// The keys of the page's touch bar, by the number its button carries (data-key in index.html):
// Up, Down, Enter, Esc, PgUp, PgDn, Home, End, F1, Alt+S, then the digits 0 to 6 (the fonts).
// None past the last.
std::optional<PageKey> TouchBarKey(int index);

}  // namespace frontends
