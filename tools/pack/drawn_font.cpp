/*
 * Turns a character set drawn as text into 16 bytes for each of 256 codes. The text is cut into
 * lines and one index walks them, passing blanks and comments singly and a glyph as a block of 17
 * lines. The code in a glyph's heading decides where its rows land, so glyphs may come in any
 * order. The first fault ends the reading with an empty result, and a code left undrawn counts as
 * one.
 */
#include "tools/pack/drawn_font.h"

#include <cctype>

namespace pack {

namespace {

constexpr int kRows = 16;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// Gives -1 unless the line opens with two hex digits and then ends or has a space: "41 A" is 65,
// "412" fails.
int HexCode(const std::string& line) {
  if (line.size() < 2 || !std::isxdigit(static_cast<unsigned char>(line[0])) ||
      !std::isxdigit(static_cast<unsigned char>(line[1])))
    return -1;
  if (line.size() > 2 && line[2] != ' ') return -1;
  return std::stoi(line.substr(0, 2), nullptr, 16);
}

}  // namespace

std::vector<uint8_t> ReadDrawnFont(const std::string& text, std::string& error) {
  std::vector<uint8_t> glyphs(256 * kRows, 0);
  std::vector<bool> seen(256, false);
  std::vector<std::string> lines = Lines(text);
  auto fail = [&error](size_t line, const std::string& what) {
    error = std::to_string(line + 1) + ": " + what;
    return std::vector<uint8_t>();
  };
  size_t i = 0;
  while (i < lines.size()) {
    const std::string& line = lines[i];
    if (line.empty() || line[0] == '#') {
      ++i;
      continue;
    }
    int code = HexCode(line);
    if (code < 0) return fail(i, "expected a glyph's code in two hex digits");
    if (seen[static_cast<size_t>(code)])
      return fail(i, "the code " + line.substr(0, 2) + " is drawn twice");
    seen[static_cast<size_t>(code)] = true;
    for (int row = 0; row < kRows; ++row) {
      size_t at = i + 1 + static_cast<size_t>(row);
      if (at >= lines.size()) return fail(at, "a glyph has 16 rows");
      // Inside a glyph a '#' at the start is a lit dot, not a comment, and an empty line fails the
      // length test.
      const std::string& dots = lines[at];
      if (dots.size() != 8 || dots.find_first_not_of("#.") != std::string::npos)
        return fail(at, "a row is 8 dots, '#' or '.'");
      uint8_t bits = 0;
      // The leftmost dot is bit 7: "...##..." gives 18h.
      for (int x = 0; x < 8; ++x)
        if (dots[static_cast<size_t>(x)] == '#') bits = static_cast<uint8_t>(bits | (0x80 >> x));
      glyphs[static_cast<size_t>(code * kRows + row)] = bits;
    }
    i += 1 + kRows;
  }
  for (int c = 0; c < 256; ++c)
    if (!seen[static_cast<size_t>(c)]) {
      char hex[3];
      const char* digits = "0123456789ABCDEF";
      hex[0] = digits[c >> 4];
      hex[1] = digits[c & 15];
      hex[2] = 0;
      error = std::string("the glyph ") + hex + " is not drawn";
      return {};
    }
  return glyphs;
}

}  // namespace pack
