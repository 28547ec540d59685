/*
 * Translates characters and key names into 16-bit BIOS key words, giving nullopt for what it does
 * not know. Names are tried against the table first, then as function keys, then as Alt letters,
 * in lower case only.
 */
#include "frontends/common/bios_keys.h"

#include "pc/hardware/scan_codes.h"

namespace frontends {

namespace {
struct Named {
  const char* name;
  uint16_t key;
};
constexpr Named kNamed[] = {
    {"enter", pc::key::kEnter},
    {"esc", pc::key::kEsc},
    {"space", pc::key::kSpace},
    {"tab", pc::key::kTab},
    {"backspace", pc::key::kBackspace},
    {"up", pc::key::kUp},
    {"down", pc::key::kDown},
    {"left", pc::key::kLeft},
    {"right", pc::key::kRight},
    {"pgup", pc::key::kPgUp},
    {"pgdn", pc::key::kPgDn},
    {"home", pc::key::kHome},
    {"end", pc::key::kEnd},
    {"ins", pc::key::kIns},
    {"del", pc::key::kDel},
};
}  // namespace

std::optional<uint16_t> BiosKeyForChar(char ch) {
  // A word of 0 from CharKey means there is no such key.
  if (uint16_t k = pc::CharKey(ch)) return k;
  return std::nullopt;
}

std::optional<uint16_t> BiosKeyForName(const std::string& name) {
  for (const auto& n : kNamed)
    if (name == n.name) return n.key;
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f') {
    int n = 0;
    for (size_t i = 1; i < name.size(); ++i) {
      if (name[i] < '0' || name[i] > '9') return std::nullopt;
      n = n * 10 + (name[i] - '0');
    }
    // The check on the first digit refuses "f05", which would otherwise pass as 5; "f12" arrives
    // here as 12.
    if (uint16_t k = pc::FunctionKey(n); k && name[1] != '0') return k;
    return std::nullopt;
  }
  // rfind from position 0 is a plain prefix test.
  if (name.size() == 5 && name.rfind("alt-", 0) == 0 && name[4] >= 'a' && name[4] <= 'z')
    return pc::AltKey(name[4]);
  return std::nullopt;
}

}  // namespace frontends
