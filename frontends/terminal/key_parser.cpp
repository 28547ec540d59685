#include "frontends/terminal/key_parser.h"

#include <cstring>

#include "frontends/common/bios_keys.h"

namespace frontends {

namespace {
uint16_t Named(const char* name) {
  return *BiosKeyForName(name);
}

// Final letters of CSI and SS3 sequences.
uint16_t ByFinal(char c) {
  switch (c) {
    case 'A':
      return Named("up");
    case 'B':
      return Named("down");
    case 'C':
      return Named("right");
    case 'D':
      return Named("left");
    case 'H':
      return Named("home");
    case 'F':
      return Named("end");
    case 'P':
      return Named("f1");
    case 'Q':
      return Named("f2");
    case 'R':
      return Named("f3");
    case 'S':
      return Named("f4");
    default:
      return 0;
  }
}

// The numbers of VT220-style ESC [ n ~ sequences.
uint16_t ByTilde(int n) {
  switch (n) {
    case 1:
    case 7:
      return Named("home");
    case 4:
    case 8:
      return Named("end");
    case 2:
      return Named("ins");
    case 3:
      return Named("del");
    case 5:
      return Named("pgup");
    case 6:
      return Named("pgdn");
    case 11:
      return Named("f1");
    case 12:
      return Named("f2");
    case 13:
      return Named("f3");
    case 14:
      return Named("f4");
    case 15:
      return Named("f5");
    case 17:
      return Named("f6");
    case 18:
      return Named("f7");
    case 19:
      return Named("f8");
    case 20:
      return Named("f9");
    case 21:
      return Named("f10");
    case 23:
      return Named("f11");
    case 24:
      return Named("f12");
    default:
      return 0;
  }
}

uint16_t PlainByte(uint8_t b) {
  if (b == 13 || b == 10) return Named("enter");
  if (b == 9) return Named("tab");
  if (b == 127 || b == 8) return Named("backspace");
  if (b == 27) return Named("esc");
  if (b >= 1 && b <= 26) {  // Ctrl and a letter
    auto k = BiosKeyForChar(static_cast<char>('a' + b - 1));
    return static_cast<uint16_t>((*k & 0xFF00) | b);
  }
  if (b >= 32 && b < 127) return BiosKeyForChar(static_cast<char>(b)).value_or(0);
  return 0;
}

uint16_t AltOf(uint8_t letter) {
  if (letter >= 'A' && letter <= 'Z') letter = static_cast<uint8_t>(letter - 'A' + 'a');
  if (letter < 'a' || letter > 'z') return 0;
  return *BiosKeyForName(std::string("alt-") + static_cast<char>(letter));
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
        key = Named(("f" + std::to_string(p[3] - 'A' + 1)).c_str());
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
      for (size_t j = 2; j < i && p[j] != ';'; ++j) n = n * 10 + (p[j] - '0');
      key = ByTilde(n);
    } else {
      key = ByFinal(final);
    }
    return key ? static_cast<int>(i + 1) : -1;
  }
  // ESC and a letter: Alt with that letter.
  key = AltOf(static_cast<uint8_t>(second));
  return key ? 2 : -1;
}

void TerminalKeyParser::parse(bool final) {
  while (!pending_.empty()) {
    uint8_t b = static_cast<uint8_t>(pending_[0]);
    if (b == 27) {
      uint16_t key = 0;
      int n = sequence(key);
      if (n == 0 && !final) return;  // wait for the rest, or for the time-out
      if (n > 0) {
        emit(key);
        pending_.erase(0, static_cast<size_t>(n));
        continue;
      }
      if (n < 0 && pending_.size() >= 2 && pending_[1] == '[') {
        // A control sequence we do not know (a report the terminal sends, say) is no key at all.
        size_t i = 2;
        while (i < pending_.size() && static_cast<uint8_t>(pending_[i]) < 0x40) ++i;
        pending_.erase(0, i < pending_.size() ? i + 1 : i);
        continue;
      }
      // A lone Esc: the rest is read afresh.
      emit(Named("esc"));
      pending_.erase(0, 1);
      continue;
    }
    if (b >= 0x80) {
      // UTF-8 (skipped: the BIOS has no such keys) or a meta-bit Alt.
      int more = (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : 0;
      bool utf8 = more > 0;
      for (int k = 1; utf8 && k <= more; ++k) {
        if (static_cast<size_t>(k) >= pending_.size()) {
          if (!final) return;
          utf8 = false;
          break;
        }
        utf8 = (static_cast<uint8_t>(pending_[static_cast<size_t>(k)]) & 0xC0) == 0x80;
      }
      if (utf8) {
        pending_.erase(0, static_cast<size_t>(more) + 1);
        continue;
      }
      if (uint16_t alt = AltOf(b & 0x7F)) emit(alt);
      pending_.erase(0, 1);
      continue;
    }
    if (uint16_t key = PlainByte(b)) emit(key);
    pending_.erase(0, 1);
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

uint16_t TerminalKeyParser::takeKey() {
  uint16_t k = keys_.front();
  keys_.pop_front();
  return k;
}

}  // namespace frontends
