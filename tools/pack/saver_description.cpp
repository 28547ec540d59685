/*
 * Reads the screen saver's description line by line into its parameters. A logo line with a bar is
 * taken whole, because its text may hold blanks and '#'; other lines are cut at '#', split into
 * words and handed on by keyword. Each handler stores its values and returns an empty text, or
 * returns the fault, and the first fault ends the reading with its line number. Limits that span
 * several lines, such as the number of waves, are left to one check at the end.
 */
#include "tools/pack/saver_description.h"

#include <sstream>
#include <vector>

#include "pc/cp437.h"

namespace tools {

namespace {
// The code page 437 byte of each UTF-8 character of `text`; false for one outside the code page.
bool ToCp437(const std::string& text, std::string& out) {
  out.clear();
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    char32_t u;
    size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    // Has to come before the loop that reads the following bytes, so that a character cut off at
    // the end of the text fails instead of being read past it.
    if (i + n > text.size()) return false;
    // The lead byte gives its low bits and each later byte six more: for C3h A9h, 3 shifted by six
    // plus 29h is E9h.
    u = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
    for (size_t k = 1; k < n; ++k) u = u << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += n;
    int found = -1;
    // A space is settled before the search, which starts at 1, so code 0 does not come out. Where
    // two entries match, the lower code wins.
    if (u == ' ') found = ' ';
    for (int b = 1; b < 256 && found < 0; ++b)
      if (pc::kCp437[b] == u) found = b;
    if (found < 0) return false;
    out += static_cast<char>(found);
  }
  return true;
}

// Base 0 takes decimal, 0x and octal, so "010" is 8. The range -128 to 255 serves signed and
// unsigned fields alike: the caller's cast makes 255 into -1 for a signed one. Text without a
// number, or with a number too large, throws inside and gives false.
bool Byte(const std::string& word, int& value) {
  try {
    size_t used = 0;
    long v = std::stol(word, &used, 0);
    if (used != word.size() || v < -128 || v > 255) return false;
    value = static_cast<int>(v);
    return true;
  } catch (...) {
    return false;
  }
}

// One line's keyword and its words, '#' to the end of the line left out.
struct Statement {
  // Empty for a blank line or one with only a comment, which the reader then passes over.
  std::string key;
  std::vector<std::string> args;
};

Statement ReadStatement(const std::string& line) {
  // The cut comes before the split, so '#' as a ramp character has to be written 0x23.
  std::istringstream words(line.substr(0, line.find('#')));
  Statement s;
  words >> s.key;
  for (std::string w; words >> w;) s.args.push_back(w);
  return s;
}

// The statement's words as bytes (or small signed values); false unless there are `n` of them.
bool Bytes(const Statement& s, size_t n, std::vector<int>& v) {
  if (s.args.size() != n) return false;
  v.assign(n, 0);
  for (size_t i = 0; i < n; ++i)
    if (!Byte(s.args[i], v[i])) return false;
  return true;
}

// Each statement into the parameters; the text of a fault, or empty.
std::string TakeLogo(const std::string& line, companions::SaverParams& p) {
  // The first and the last bar enclose the text, so bars between them belong to it: logo |A|B|
  // gives A|B. What follows the last bar is dropped. With a single bar both searches find the same
  // place.
  auto bar = line.find('|'), close = line.rfind('|');
  if (close == bar) return "logo text goes between two bars: logo |TEXT|";
  std::string cp;
  if (!ToCp437(line.substr(bar + 1, close - bar - 1), cp))
    return "logo text outside code page 437: use the characters of code page 437 only";
  p.logo.push_back(cp);
  return {};
}

std::string TakeFrameMs(const Statement& s, companions::SaverParams& p) {
  int ms = 0;
  const std::string& w = s.args.empty() ? "" : s.args[0];
  // The order matters: at most four characters, digits only, are let through to the conversion, so
  // it cannot throw, and `ms` is set before its range is tested.
  if (s.args.size() != 1 || w.empty() || w.size() > 4 ||
      w.find_first_not_of("0123456789") != std::string::npos || (ms = std::stoi(w)) < 10 ||
      ms > 1000)
    return "frame-ms takes one number of milliseconds from 10 to 1000, as in frame-ms 50";
  p.frameMs = static_cast<uint16_t>(ms);
  return {};
}

std::string TakeWave(const Statement& s, companions::SaverParams& p) {
  std::vector<int> v;
  if (!Bytes(s, 4, v)) return "wave takes STEPX STEPY SPEED WEIGHT, four small numbers";
  p.waves.push_back({static_cast<int8_t>(v[0]), static_cast<int8_t>(v[1]),
                     static_cast<int8_t>(v[2]), static_cast<uint8_t>(v[3])});
  return {};
}

std::string TakeRamp(const Statement& s, companions::SaverParams& p) {
  std::string cp;
  int attr = 0, ch = 0;
  if (s.args.size() != 2 || !Byte(s.args[1], attr))
    return "ramp takes CHAR ATTR, as in ramp 0xB0 0x19";
  // The prefix is tested first, so 0x30 is a code, while a lone 0 goes on as a character and ends
  // up as the same 30h.
  if (s.args[0].rfind("0x", 0) == 0) {
    if (!Byte(s.args[0], ch)) return "a character code is 0x00 to 0xFF";
  } else if (ToCp437(s.args[0], cp) && cp.size() == 1) {
    ch = static_cast<unsigned char>(cp[0]);
  } else {
    return "the ramp's character is one character of code page 437 (or 0xNN)";
  }
  p.ramp.push_back({static_cast<uint8_t>(ch), static_cast<uint8_t>(attr)});
  return {};
}

std::string TakeLogoAttribute(const Statement& s, companions::SaverParams& p) {
  std::vector<int> v;
  if (!Bytes(s, 1, v)) return "logo-attribute takes one value, as in logo-attribute 0x0F";
  p.logoAttribute = static_cast<uint8_t>(v[0]);
  return {};
}

std::string TakeDrift(const Statement& s, companions::SaverParams& p) {
  std::vector<int> v;
  if (!Bytes(s, 3, v)) return "drift takes DX DY FRAMES, three small numbers";
  p.driftX = static_cast<int8_t>(v[0]);
  p.driftY = static_cast<int8_t>(v[1]);
  p.driftFrames = static_cast<uint8_t>(v[2]);
  return {};
}

std::string TakeStatement(const Statement& s, companions::SaverParams& p) {
  if (s.key == "frame-ms") return TakeFrameMs(s, p);
  if (s.key == "wave") return TakeWave(s, p);
  if (s.key == "ramp") return TakeRamp(s, p);
  if (s.key == "logo-attribute") return TakeLogoAttribute(s, p);
  if (s.key == "drift") return TakeDrift(s, p);
  return "unknown keyword \"" + s.key +
         "\": the keywords are frame-ms, wave, ramp, logo-attribute, drift and logo";
}

}  // namespace

std::optional<companions::SaverParams> ParseSaverDescription(const std::string& text,
                                                             std::string& error) {
  companions::SaverParams p;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    // Blank and comment lines count too, so the number in a message matches the one an editor
    // shows.
    ++number;
    std::string fault;
    // The space after "logo" keeps logo-attribute lines out of this branch.
    if (line.rfind("logo ", 0) == 0 && line.find('|') != std::string::npos) {
      fault = TakeLogo(line, p);
    } else {
      Statement s = ReadStatement(line);
      if (!s.key.empty()) fault = TakeStatement(s, p);
    }
    if (!fault.empty()) {
      error = "line " + std::to_string(number) + ": " + fault;
      return std::nullopt;
    }
  }
  // The runtime's own check decides what is a valid animation.
  companions::SaverParams check;
  // Only the verdict of the round trip is used; `check` is thrown away and `p` is returned.
  if (!companions::DecodeSaverParams(companions::EncodeSaverParams(p), check)) {
    error =
        "not a valid animation (1-4 waves, 2-32 ramp cells, frame 10-1000 ms, "
        "at most 8 logo lines of 76)";
    return std::nullopt;
  }
  return p;
}

}  // namespace tools
