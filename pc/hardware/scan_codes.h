#pragma once
// The keys of a US keyboard as the PC BIOS delivers them: each key's scan code, and the word the
// keyboard buffer holds for it (scan code in the high byte, character in the low byte, 0 for the
// extended keys). The one table for the front ends and for whatever reads the keys.
#include <cstdint>

namespace pc {

namespace scan {
inline constexpr uint8_t kEsc = 0x01, kBackspace = 0x0E, kTab = 0x0F, kEnter = 0x1C, kSpace = 0x39;
inline constexpr uint8_t kF1 = 0x3B, kF10 = 0x44, kF11 = 0x85, kF12 = 0x86;
inline constexpr uint8_t kHome = 0x47, kUp = 0x48, kPgUp = 0x49, kLeft = 0x4B, kRight = 0x4D,
                         kEnd = 0x4F, kDown = 0x50, kPgDn = 0x51, kIns = 0x52, kDel = 0x53;
inline constexpr uint8_t kAltS = 0x1F;  // the S key, read with Alt
}  // namespace scan

constexpr uint16_t BiosWord(uint8_t scanCode, uint8_t character) {
  return static_cast<uint16_t>(scanCode << 8 | character);
}

namespace key {
inline constexpr uint16_t kEnter = BiosWord(scan::kEnter, 13), kEsc = BiosWord(scan::kEsc, 27),
                          kSpace = BiosWord(scan::kSpace, ' '), kTab = BiosWord(scan::kTab, 9),
                          kBackspace = BiosWord(scan::kBackspace, 8);
inline constexpr uint16_t kUp = BiosWord(scan::kUp, 0), kDown = BiosWord(scan::kDown, 0),
                          kLeft = BiosWord(scan::kLeft, 0), kRight = BiosWord(scan::kRight, 0),
                          kPgUp = BiosWord(scan::kPgUp, 0), kPgDn = BiosWord(scan::kPgDn, 0),
                          kHome = BiosWord(scan::kHome, 0), kEnd = BiosWord(scan::kEnd, 0),
                          kIns = BiosWord(scan::kIns, 0), kDel = BiosWord(scan::kDel, 0);
}  // namespace key

// F1..F12 (0 for any other number): F11 and F12 came later and sit apart.
constexpr uint16_t FunctionKey(int n) {
  if (n >= 1 && n <= 10) return BiosWord(static_cast<uint8_t>(scan::kF1 + n - 1), 0);
  if (n == 11 || n == 12) return BiosWord(static_cast<uint8_t>(scan::kF11 + n - 11), 0);
  return 0;
}

namespace detail {
// The rows of the US layout from the scan code of their first key, unshifted and shifted.
struct LayoutRow {
  uint8_t firstScan;
  const char* plain;
  const char* shifted;
};
inline constexpr LayoutRow kLayout[] = {
    {0x02, "1234567890-=", "!@#$%^&*()_+"},
    {0x10, "qwertyuiop[]", "QWERTYUIOP{}"},
    {0x1E, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {0x2B, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
};
struct CharScans {
  uint8_t scan[128] = {};
};
constexpr CharScans MakeCharScans() {
  CharScans t;
  for (const LayoutRow& r : kLayout)
    for (int i = 0; r.plain[i]; ++i) {
      t.scan[static_cast<uint8_t>(r.plain[i])] = static_cast<uint8_t>(r.firstScan + i);
      t.scan[static_cast<uint8_t>(r.shifted[i])] = static_cast<uint8_t>(r.firstScan + i);
    }
  t.scan[static_cast<uint8_t>(' ')] = scan::kSpace;
  return t;
}
inline constexpr CharScans kCharScans = MakeCharScans();
}  // namespace detail

// The scan code of the key that types a printable ASCII character, plain or shifted; 0 for none.
constexpr uint8_t ScanOfChar(char ch) {
  auto c = static_cast<unsigned char>(ch);
  return c < 128 ? detail::kCharScans.scan[c] : 0;
}
// The word of a typed printable character; 0 when no key types it.
constexpr uint16_t CharKey(char ch) {
  uint8_t s = ScanOfChar(ch);
  return s ? BiosWord(s, static_cast<uint8_t>(ch)) : 0;
}
// Alt and a letter (either case): the letter's scan code with character 0; 0 for a non-letter.
constexpr uint16_t AltKey(char letter) {
  if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
  return letter >= 'a' && letter <= 'z' ? BiosWord(ScanOfChar(letter), 0) : 0;
}
// Ctrl and a letter: the letter's scan code with the control character 1..26.
constexpr uint16_t CtrlKey(char letter) {
  if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
  if (letter < 'a' || letter > 'z') return 0;
  return BiosWord(ScanOfChar(letter), static_cast<uint8_t>(letter - 'a' + 1));
}

}  // namespace pc
