#pragma once
// Test helpers for the menus: text pages as captured or snapped, and a front end that types keys
// in bursts whenever the program waits for one.
#include <cstdint>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "frontends/common/bios_keys.h"
#include "pc/cp437.h"
#include "pc/front_end.h"
#include "pc/machine.h"

namespace navtest {

// One text page: 25 rows of 80 CP437 characters and attributes, and the cursor (1-based).
struct Page {
  std::vector<std::string> text;   // 25 rows
  std::vector<std::string> attrs;  // 25 rows of attribute bytes
  int cursorColumn = 0, cursorRow = 0;

  std::string row(int r) const { return text[r - 1]; }
  // `length` characters of row r from column c.
  std::string at(int c, int r, size_t length) const { return text[r - 1].substr(c - 1, length); }
  uint8_t attr(int c, int r) const { return static_cast<uint8_t>(attrs[r - 1][c - 1]); }
  bool sameRows(const Page& o, int first, int last) const {
    for (int r = first; r <= last; ++r)
      if (text[r - 1] != o.text[r - 1] || attrs[r - 1] != o.attrs[r - 1]) return false;
    return true;
  }
};

inline Page CapturePage(const pc::Board& m) {
  Page p;
  for (int r = 0; r < pc::kRows; ++r) {
    std::string t, a;
    for (int c = 0; c < pc::kColumns; ++c) {
      t += static_cast<char>(m.video.charAt(c, r));
      a += static_cast<char>(m.video.attrAt(c, r));
    }
    p.text.push_back(t);
    p.attrs.push_back(a);
  }
  p.cursorColumn = m.video.cursorColumn + 1;
  p.cursorRow = m.video.cursorRow + 1;
  return p;
}

namespace detail {
inline uint8_t Cp437For(char32_t cp) {
  static const std::map<char32_t, uint8_t> back = [] {
    std::map<char32_t, uint8_t> m{{U' ', 32}};
    for (int i = 0; i < 256; ++i) m.emplace(pc::kCp437[i], static_cast<uint8_t>(i));
    return m;
  }();
  auto it = back.find(cp);
  return it == back.end() ? '?' : it->second;
}

// The JSON strings of the array after `key`, UTF-8 decoded into CP437 or kept as bytes.
inline std::vector<std::string> StringArray(const std::string& json, const std::string& key,
                                            bool utf8) {
  std::vector<std::string> out;
  size_t i = json.find("\"" + key + "\": [");
  if (i == std::string::npos) return out;
  i = json.find('[', i) + 1;
  while (i < json.size() && json[i] != ']') {
    if (json[i] != '"') {
      ++i;
      continue;
    }
    std::string raw;
    for (++i; i < json.size() && json[i] != '"'; ++i) {
      if (json[i] == '\\') ++i;
      raw += json[i];
    }
    ++i;
    if (!utf8) {
      out.push_back(raw);
      continue;
    }
    std::string row;
    for (size_t k = 0; k < raw.size();) {
      auto b = static_cast<uint8_t>(raw[k]);
      int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
      char32_t cp = n == 1 ? b : b & (0x3F >> (n - 1));
      for (int j = 1; j < n && k + j < raw.size(); ++j) cp = cp << 6 | (raw[k + j] & 0x3F);
      row += static_cast<char>(Cp437For(cp));
      k += static_cast<size_t>(n);
    }
    out.push_back(row);
  }
  return out;
}

inline int NumberAfter(const std::string& json, const std::string& key) {
  size_t i = json.find("\"" + key + "\": ");
  return i == std::string::npos ? 0 : std::stoi(json.substr(i + key.size() + 4));
}
}  // namespace detail

// A page from a snapshot's JSON record.
inline Page PageFromSnapshot(const std::string& json) {
  Page p;
  p.text = detail::StringArray(json, "text", true);
  for (const std::string& hex : detail::StringArray(json, "attr", false)) {
    std::string bytes;
    for (size_t k = 0; k + 1 < hex.size(); k += 2)
      bytes += static_cast<char>(std::stoi(hex.substr(k, 2), nullptr, 16));
    p.attrs.push_back(bytes);
  }
  size_t cursor = json.find("\"cursor\"");
  if (cursor != std::string::npos) {
    std::string rest = json.substr(cursor);
    p.cursorColumn = detail::NumberAfter(rest, "column");
    p.cursorRow = detail::NumberAfter(rest, "row");
  }
  return p;
}

// A key as the BIOS delivers it, by the key script's names ("down", "f1", "alt-s", "x").
inline uint16_t Key(const std::string& name) {
  if (auto k = frontends::BiosKeyForName(name)) return *k;
  if (name.size() == 1)
    if (auto k = frontends::BiosKeyForChar(name[0])) return *k;
  return 0;
}

inline std::vector<uint16_t> Keys(const std::string& names) {
  std::vector<uint16_t> keys;
  std::istringstream in(names);
  std::string w;
  while (in >> w) keys.push_back(Key(w));
  return keys;
}

// Whenever the program waits for a key with the buffer empty (blocked, or polling and finding
// none), records the page and asks `next` for a burst of keys to type at once; an empty burst
// ends the run as a closed window would. Time passes on the machine's clock only.
class KeyFeeder : public pc::FrontEnd {
 public:
  using Next = std::function<std::vector<uint16_t>(pc::Board&, const Page&)>;
  explicit KeyFeeder(Next next) : next_(std::move(next)) {}
  // One key per wait, in order.
  static KeyFeeder Typing(const std::string& names) {
    auto keys = std::make_shared<std::vector<uint16_t>>(Keys(names));
    auto pos = std::make_shared<size_t>(0);
    return KeyFeeder([keys, pos](pc::Board&, const Page&) {
      if (*pos >= keys->size()) return std::vector<uint16_t>{};
      return std::vector<uint16_t>{(*keys)[(*pos)++]};
    });
  }

  void pump(pc::Board& m, pc::WaitKind why, uint64_t deadlineUs) override {
    if (onWait) onWait(m, why, deadlineUs);
    if (m.keyboard.empty() && (why == pc::WaitKind::Key || m.keyboard.polledEmpty)) {
      pages.push_back(CapturePage(m));
      std::vector<uint16_t> burst = next_(m, pages.back());
      if (burst.empty()) {
        m.requestClose();
        return;
      }
      for (uint16_t k : burst) m.keyboard.pushWord(k);
      return;
    }
    if (why == pc::WaitKind::Key) {
      m.requestClose();
      return;
    }
    m.clock.sleepUntil(deadlineUs);
  }

  std::vector<Page> pages;  // the page at every wait for a key
  // Told of every wait before it is answered.
  std::function<void(pc::Board&, pc::WaitKind, uint64_t deadlineUs)> onWait;

 private:
  Next next_;
};

}  // namespace navtest
