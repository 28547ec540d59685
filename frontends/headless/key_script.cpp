/*
 * Turns the text of a key script into the list of words the headless front end carries out. The
 * text is cut into words first; each is then tried as a wait, a snapshot, a timed key, a named key
 * and last a single character. The first word that fits none ends the parse, so the caller gets
 * the whole script or nothing.
 */
#include "frontends/headless/key_script.h"

#include <string>
#include <vector>

#include "frontends/common/bios_keys.h"

namespace frontends {

namespace {
// At most 12 digits, so the largest value, 999999999999 ms, still fits 64 bits once multiplied by
// 1000 for microseconds.
bool parseNumber(const std::string& s, uint64_t& v) {
  if (s.empty() || s.size() > 12) return false;
  v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<uint64_t>(c - '0');
  }
  return true;
}

// The words of the script, each line up to a '#', split at white space.
std::vector<std::string> scriptWords(const std::string& text) {
  std::vector<std::string> words;
  bool comment = false;
  std::string w;
  for (char c : text) {
    bool space = c == ' ' || (c >= '\t' && c <= '\r');
    if (c == '\n') comment = false;
    // A '#' also ends the word it touches: "ab#c" gives "ab".
    if (c == '#') comment = true;
    if (space || comment) {
      if (!w.empty()) words.push_back(std::move(w));
      w.clear();
    } else {
      w += c;
    }
  }
  if (!w.empty()) words.push_back(std::move(w));
  return words;
}

// The name becomes part of a file name in the snapshot folder, so path separators are refused;
// such a word falls through to the key lookups.
bool validSnapName(const std::string& s) {
  if (s.empty() || s == "." || s == "..") return false;
  return s.find_first_of("/\\") == std::string::npos;
}
}  // namespace

std::optional<std::vector<ScriptWord>> ParseKeyScript(const std::string& text, std::string& error) {
  std::vector<ScriptWord> words;
  for (const std::string& w : scriptWords(text)) {
    ScriptWord sw{ScriptWord::Kind::Key};
    uint64_t n = 0;
    if (w.rfind("wait:", 0) == 0 && parseNumber(w.substr(5), n)) {
      sw.kind = ScriptWord::Kind::Wait;
      sw.waitMs = n;
    } else if (w.rfind("snap:", 0) == 0 && validSnapName(w.substr(5))) {
      sw.kind = ScriptWord::Kind::Snap;
      sw.name = w.substr(5);
    } else if (w.rfind("at:", 0) == 0 && w.find(':', 3) != std::string::npos &&
               parseNumber(w.substr(3, w.find(':', 3) - 3), n)) {
      // at:MS:KEY, a key put in the buffer at a moment, whatever the program is doing.
      std::string name = w.substr(w.find(':', 3) + 1);
      // For at:1500:x, n is 1500 and name is "x"; a named key wins over a single character.
      auto k = BiosKeyForName(name);
      if (!k && name.size() == 1) k = BiosKeyForChar(name[0]);
      if (!k) {
        error = "key script: unknown key in '" + w + "'";
        return std::nullopt;
      }
      sw.kind = ScriptWord::Kind::TypeAhead;
      sw.key = *k;
      sw.waitMs = n;
      sw.name = name;
    } else if (auto k = BiosKeyForName(w)) {
      sw.key = *k;
      sw.name = w;
    } else if (w.size() == 1 && (k = BiosKeyForChar(w[0]))) {
      sw.key = *k;
      sw.name = w;
    } else {
      error = "key script: unknown word '" + w + "'";
      return std::nullopt;
    }
    words.push_back(sw);
  }
  return words;
}

}  // namespace frontends
