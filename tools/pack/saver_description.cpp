#include "tools/pack/saver_description.h"

#include <sstream>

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
    if (i + n > text.size()) return false;
    u = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
    for (size_t k = 1; k < n; ++k) u = u << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += n;
    int found = -1;
    if (u == ' ') found = ' ';
    for (int b = 1; b < 256 && found < 0; ++b)
      if (pc::kCp437[b] == u) found = b;
    if (found < 0) return false;
    out += static_cast<char>(found);
  }
  return true;
}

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
}  // namespace

std::optional<companions::SaverParams> ParseSaverDescription(const std::string& text,
                                                             std::string& error) {
  companions::SaverParams p;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(number) + ": " + why;
    return std::nullopt;
  };
  while (std::getline(lines, line)) {
    ++number;
    if (auto bar = line.find('|'); line.rfind("logo ", 0) == 0 && bar != std::string::npos) {
      auto close = line.rfind('|');
      if (close == bar) return fail("logo text goes between two bars");
      std::string cp;
      if (!ToCp437(line.substr(bar + 1, close - bar - 1), cp))
        return fail("logo text outside code page 437");
      p.logo.push_back(cp);
      continue;
    }
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::string key;
    if (!(words >> key)) continue;
    std::vector<std::string> args;
    for (std::string w; words >> w;) args.push_back(w);
    std::vector<int> v(args.size());
    auto numbers = [&](size_t n) {
      if (args.size() != n) return false;
      for (size_t i = 0; i < n; ++i)
        if (!Byte(args[i], v[i])) return false;
      return true;
    };
    if (key == "frame-ms") {
      if (args.size() != 1) return fail("frame-ms takes one number");
      p.frameMs = static_cast<uint16_t>(std::stoi(args[0]));
    } else if (key == "wave") {
      if (!numbers(4)) return fail("wave takes STEPX STEPY SPEED WEIGHT");
      p.waves.push_back({static_cast<int8_t>(v[0]), static_cast<int8_t>(v[1]),
                         static_cast<int8_t>(v[2]), static_cast<uint8_t>(v[3])});
    } else if (key == "ramp") {
      std::string cp;
      int attr = 0, ch = 0;
      if (args.size() != 2 || !Byte(args[1], attr)) return fail("ramp takes CHAR ATTR");
      if (args[0].rfind("0x", 0) == 0) {
        if (!Byte(args[0], ch)) return fail("bad character code");
      } else if (ToCp437(args[0], cp) && cp.size() == 1) {
        ch = static_cast<unsigned char>(cp[0]);
      } else {
        return fail("ramp character outside code page 437");
      }
      p.ramp.push_back({static_cast<uint8_t>(ch), static_cast<uint8_t>(attr)});
    } else if (key == "logo-attribute") {
      if (!numbers(1)) return fail("logo-attribute takes one value");
      p.logoAttribute = static_cast<uint8_t>(v[0]);
    } else if (key == "drift") {
      if (!numbers(3)) return fail("drift takes DX DY FRAMES");
      p.driftX = static_cast<int8_t>(v[0]);
      p.driftY = static_cast<int8_t>(v[1]);
      p.driftFrames = static_cast<uint8_t>(v[2]);
    } else {
      return fail("unknown keyword \"" + key + "\"");
    }
  }
  // The runtime's own check decides what is a valid animation.
  companions::SaverParams check;
  if (!companions::DecodeSaverParams(companions::EncodeSaverParams(p), check)) {
    error =
        "not a valid animation (1-4 waves, 2-32 ramp cells, frame 10-1000 ms, "
        "at most 8 logo lines of 76)";
    return std::nullopt;
  }
  return p;
}

}  // namespace tools
