#include "frontends/common/bios_keys.h"

#include <cstring>

namespace frontends {

namespace {
// Scan codes of the US layout, by unshifted and shifted character.
struct KeyRow {
  uint8_t scan;
  char plain, shifted;
};
constexpr KeyRow kRows[] = {
    {0x02, '1', '!'}, {0x03, '2', '@'},  {0x04, '3', '#'}, {0x05, '4', '$'}, {0x06, '5', '%'},
    {0x07, '6', '^'}, {0x08, '7', '&'},  {0x09, '8', '*'}, {0x0A, '9', '('}, {0x0B, '0', ')'},
    {0x0C, '-', '_'}, {0x0D, '=', '+'},  {0x10, 'q', 'Q'}, {0x11, 'w', 'W'}, {0x12, 'e', 'E'},
    {0x13, 'r', 'R'}, {0x14, 't', 'T'},  {0x15, 'y', 'Y'}, {0x16, 'u', 'U'}, {0x17, 'i', 'I'},
    {0x18, 'o', 'O'}, {0x19, 'p', 'P'},  {0x1A, '[', '{'}, {0x1B, ']', '}'}, {0x1E, 'a', 'A'},
    {0x1F, 's', 'S'}, {0x20, 'd', 'D'},  {0x21, 'f', 'F'}, {0x22, 'g', 'G'}, {0x23, 'h', 'H'},
    {0x24, 'j', 'J'}, {0x25, 'k', 'K'},  {0x26, 'l', 'L'}, {0x27, ';', ':'}, {0x28, '\'', '"'},
    {0x29, '`', '~'}, {0x2B, '\\', '|'}, {0x2C, 'z', 'Z'}, {0x2D, 'x', 'X'}, {0x2E, 'c', 'C'},
    {0x2F, 'v', 'V'}, {0x30, 'b', 'B'},  {0x31, 'n', 'N'}, {0x32, 'm', 'M'}, {0x33, ',', '<'},
    {0x34, '.', '>'}, {0x35, '/', '?'},  {0x39, ' ', ' '},
};

struct Named {
  const char* name;
  uint16_t key;
};
constexpr Named kNamed[] = {
    {"enter", 0x1C0D},     {"esc", 0x011B},  {"space", 0x3920}, {"tab", 0x0F09},
    {"backspace", 0x0E08}, {"up", 0x4800},   {"down", 0x5000},  {"left", 0x4B00},
    {"right", 0x4D00},     {"pgup", 0x4900}, {"pgdn", 0x5100},  {"home", 0x4700},
    {"end", 0x4F00},       {"ins", 0x5200},  {"del", 0x5300},   {"f11", 0x8500},
    {"f12", 0x8600},
};
}  // namespace

std::optional<uint16_t> BiosKeyForChar(char ch) {
  for (const auto& r : kRows)
    if (r.plain == ch || r.shifted == ch)
      return static_cast<uint16_t>(r.scan << 8 | static_cast<uint8_t>(ch));
  return std::nullopt;
}

std::optional<uint16_t> BiosKeyForName(const std::string& name) {
  for (const auto& n : kNamed)
    if (name == n.name) return n.key;
  if (name.size() >= 2 && name[0] == 'f') {
    int n = 0;
    for (size_t i = 1; i < name.size(); ++i) {
      if (name[i] < '0' || name[i] > '9') return std::nullopt;
      n = n * 10 + (name[i] - '0');
    }
    if (n >= 1 && n <= 10) return static_cast<uint16_t>((0x3A + n) << 8);
    return std::nullopt;
  }
  if (name.size() == 5 && name.rfind("alt-", 0) == 0 && name[4] >= 'a' && name[4] <= 'z') {
    auto k = BiosKeyForChar(name[4]);
    return static_cast<uint16_t>(*k & 0xFF00);
  }
  return std::nullopt;
}

}  // namespace frontends
