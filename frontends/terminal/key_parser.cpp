#include "frontends/terminal/key_parser.h"

#include <algorithm>

#include "pc/hardware/scan_codes.h"

namespace frontends {

namespace {
// Final letters of CSI and SS3 sequences.
uint16_t ByFinal(char c) {
  switch (c) {
    case 'A':
      return pc::key::kUp;
    case 'B':
      return pc::key::kDown;
    case 'C':
      return pc::key::kRight;
    case 'D':
      return pc::key::kLeft;
    case 'H':
      return pc::key::kHome;
    case 'F':
      return pc::key::kEnd;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return pc::FunctionKey(c - 'P' + 1);
    default:
      return 0;
  }
}

// The numbers of VT220-style ESC [ n ~ sequences.
uint16_t ByTilde(int n) {
  switch (n) {
    case 1:
    case 7:
      return pc::key::kHome;
    case 4:
    case 8:
      return pc::key::kEnd;
    case 2:
      return pc::key::kIns;
    case 3:
      return pc::key::kDel;
    case 5:
      return pc::key::kPgUp;
    case 6:
      return pc::key::kPgDn;
    default:
      break;
  }
  // F1-F12 are numbered 11-15, 17-21, 23-24: gaps where older keyboards had others.
  if (n >= 11 && n <= 15) return pc::FunctionKey(n - 10);
  if (n >= 17 && n <= 21) return pc::FunctionKey(n - 11);
  if (n >= 23 && n <= 24) return pc::FunctionKey(n - 12);
  return 0;
}

uint16_t PlainByte(uint8_t b) {
  if (b == 13 || b == 10) return pc::key::kEnter;
  if (b == 9) return pc::key::kTab;
  if (b == 127 || b == 8) return pc::key::kBackspace;
  if (b == 27) return pc::key::kEsc;
  if (b >= 1 && b <= 26) return pc::CtrlKey(static_cast<char>('a' + b - 1));
  if (b >= 32 && b < 127) return pc::CharKey(static_cast<char>(b));
  return 0;
}

// The length of a UTF-8 sequence that starts with `lead`, or 0 when it starts none.
size_t Utf8Length(uint8_t lead) {
  return (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
}
}  // namespace

int TerminalKeyParser::sequence(uint16_t& key) const {
  const std::string& p = pending_;
  if (p.size() < 2) return 0;
  char second = p[1];
  if (second == 'O') {  // SS3: application cursor keys, F1-F4
    if (p.size() < 3) return 0;
    key = ByFinal(p[2]);
    return key ? 3 : -1;
  }
  if (second == '[') {
    // The Linux console's F1-F5: ESC [ [ A..E
    if (p.size() >= 3 && p[2] == '[') {
      if (p.size() < 4) return 0;
      if (p[3] >= 'A' && p[3] <= 'E') {
        key = pc::FunctionKey(p[3] - 'A' + 1);
        return 4;
      }
      return -1;
    }
    // ESC [ params final: parameters are digits and ';' (modifiers are ignored).
    size_t i = 2;
    while (i < p.size() && ((p[i] >= '0' && p[i] <= '9') || p[i] == ';')) ++i;
    if (i == p.size()) return i > 12 ? -1 : 0;
    char final = p[i];
    if (final == '~') {
      int n = 0;
      for (size_t j = 2; j < i && p[j] != ';'; ++j) n = std::min(n * 10 + (p[j] - '0'), 1000);
      key = ByTilde(n);
    } else {
      key = ByFinal(final);
    }
    return key ? static_cast<int>(i + 1) : -1;
  }
  // ESC and a letter: Alt with that letter.
  key = pc::AltKey(second);
  return key ? 2 : -1;
}

size_t TerminalKeyParser::takeEscape(bool final) {
  uint16_t key = 0;
  int n = sequence(key);
  if (n == 0 && !final) return 0;  // wait for the rest, or for the time-out
  if (n > 0) {
    emit(key);
    return static_cast<size_t>(n);
  }
  if (n < 0 && pending_.size() >= 2 && pending_[1] == '[') {
    // A control sequence we do not know (a report the terminal sends, say) is no key at all:
    // skip to its final byte.
    size_t i = 2;
    while (i < pending_.size() && static_cast<uint8_t>(pending_[i]) < 0x40) ++i;
    if (i < pending_.size() && pending_[i] == 'n') ++answers_;  // a status report
    return i < pending_.size() ? i + 1 : i;
  }
  // A lone Esc: the rest is read afresh.
  emit(pc::key::kEsc);
  return 1;
}

size_t TerminalKeyParser::takeHighByte(bool final) {
  // UTF-8 (skipped: the BIOS has no such keys) or a meta-bit Alt.
  size_t length = Utf8Length(static_cast<uint8_t>(pending_[0]));
  bool utf8 = length > 0;
  for (size_t k = 1; utf8 && k < length; ++k) {
    if (k >= pending_.size()) {
      if (!final) return 0;
      utf8 = false;
      break;
    }
    utf8 = (static_cast<uint8_t>(pending_[k]) & 0xC0) == 0x80;
  }
  if (utf8) return length;
  if (uint16_t alt = pc::AltKey(static_cast<char>(pending_[0] & 0x7F))) emit(alt);
  return 1;
}

size_t TerminalKeyParser::takePlainByte() {
  if (uint16_t key = PlainByte(static_cast<uint8_t>(pending_[0]))) emit(key);
  return 1;
}

void TerminalKeyParser::parse(bool final) {
  while (!pending_.empty()) {
    uint8_t b = static_cast<uint8_t>(pending_[0]);
    size_t used = b == 27 ? takeEscape(final) : b >= 0x80 ? takeHighByte(final) : takePlainByte();
    if (used == 0) return;  // the rest comes later
    pending_.erase(0, used);
  }
}

void TerminalKeyParser::feed(const uint8_t* bytes, size_t n, uint64_t nowUs) {
  if (pending_.empty()) pendingSince_ = nowUs;
  pending_.append(reinterpret_cast<const char*>(bytes), n);
  parse(false);
  if (!pending_.empty() && pending_.size() == n) pendingSince_ = nowUs;
}

void TerminalKeyParser::tick(uint64_t nowUs) {
  if (!pending_.empty() && nowUs >= pendingSince_ + kEscapeTimeoutUs) parse(true);
}

int TerminalKeyParser::takeAnswers() {
  int n = answers_;
  answers_ = 0;
  return n;
}

uint16_t TerminalKeyParser::takeKey() {
  uint16_t k = keys_.front();
  keys_.pop_front();
  return k;
}

}  // namespace frontends
