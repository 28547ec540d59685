/*
 * Reads PSF console fonts and picks from them the 256 glyphs of a code page 437 set. Both header
 * versions are brought down to the same count, glyph size and offset, which are checked before the
 * glyphs are copied. The Unicode table behind the glyphs then fills the map from character to
 * glyph, and the assembly searches only that map, so a font without such a table adds nothing to
 * the set.
 */
#include "tools/psf_font/psf_font.h"

#include "pc/cp437.h"

namespace tools {

namespace {
uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
  // The caller makes sure that four bytes are there. The top byte is widened to unsigned first, as
  // shifting it as an int could reach the sign bit.
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// One UTF-8 character at `at`; advances `at`. Returns U+FFFD on a broken sequence.
char32_t utf8(const std::vector<uint8_t>& b, size_t& at) {
  // The lead byte is consumed even when the sequence is broken, so a caller's loop moves on.
  uint8_t c = b[at++];
  int more = c < 0x80             ? 0
             : (c & 0xE0) == 0xC0 ? 1
             : (c & 0xF0) == 0xE0 ? 2
             : (c & 0xF8) == 0xF0 ? 3
                                  : -1;
  if (more < 0) return 0xFFFD;
  // The mask shrinks with the length: E2h 96h B6h keeps 2, then adds six bits twice and gives
  // 25B6h.
  char32_t v = more == 0 ? c : c & (0x3F >> more);
  for (int i = 0; i < more; ++i) {
    if (at >= b.size() || (b[at] & 0xC0) != 0x80) return 0xFFFD;
    v = v << 6 | (b[at++] & 0x3F);
  }
  return v;
}
}  // namespace

std::optional<PsfFont> ReadPsf(const std::vector<uint8_t>& b, std::string& error) {
  PsfFont f;
  size_t count = 0, charSize = 0, offset = 0;
  bool unicode = false, v2 = false;
  if (b.size() >= 4 && b[0] == 0x36 && b[1] == 0x04) {
    count = (b[2] & 1) ? 512 : 256;
    unicode = (b[2] & 6) != 0;
    charSize = b[3];
    f.height = b[3];
    offset = 4;
  } else if (b.size() >= 32 && le32(b, 0) == 0x864AB572u) {
    v2 = true;
    offset = le32(b, 8);
    unicode = (le32(b, 12) & 1) != 0;
    count = le32(b, 16);
    charSize = le32(b, 20);
    f.height = static_cast<int>(le32(b, 24));
    f.width = static_cast<int>(le32(b, 28));
  } else {
    error = "not a PSF font";
    return std::nullopt;
  }
  // The assembly copies each glyph into a 16-byte slot without a length test and relies on this
  // check.
  if (f.width != 8 || f.height != 16 || charSize != 16) {
    error = "not an 8x16 font";
    return std::nullopt;
  }
  // The limit on `count` comes first and keeps the product small. 256 glyphs behind a 4-byte
  // header need 4100 bytes.
  if (count > 4096 || offset + count * charSize > b.size()) {
    error = "glyph table runs past the end of the file";
    return std::nullopt;
  }
  for (size_t i = 0; i < count; ++i)
    f.glyphs.emplace_back(b.begin() + static_cast<long>(offset + i * charSize),
                          b.begin() + static_cast<long>(offset + (i + 1) * charSize));
  size_t at = offset + count * charSize;
  // A table that ends early is no failure; the glyphs left over just get no characters.
  for (size_t g = 0; unicode && g < count && at < b.size(); ++g) {
    bool inSequence = false;
    if (!v2) {
      while (at + 1 < b.size()) {
        uint16_t u = static_cast<uint16_t>(b[at] | b[at + 1] << 8);
        at += 2;
        if (u == 0xFFFF) break;
        // From this mark to the end of the glyph's entry come sequences of several characters,
        // which are passed over. A character listed for two glyphs keeps the first, as emplace
        // does not replace.
        if (u == 0xFFFE) inSequence = true;
        if (!inSequence) f.glyphOf.emplace(u, static_cast<int>(g));
      }
    } else {
      while (at < b.size()) {
        if (b[at] == 0xFF) {
          ++at;
          break;
        }
        if (b[at] == 0xFE) {
          ++at;
          inSequence = true;
          continue;
        }
        char32_t u = utf8(b, at);
        if (!inSequence) f.glyphOf.emplace(u, static_cast<int>(g));
      }
    }
  }
  return f;
}

std::vector<uint8_t> AssembleCp437(const std::vector<PsfFont>& fonts, std::vector<int>& missing) {
  std::vector<uint8_t> out(256 * 16, 0);
  for (int ch = 0; ch < 256; ++ch) {
    // 0 and FFh are blanks on the VGA; a font without them gives its space.
    char32_t u = pc::kCp437[ch];
    // Fonts name a few glyphs by their newer code points: the pointers, the blanks.
    char32_t alt = ch == 0x10              ? U'\u25B6'
                   : ch == 0x11            ? U'\u25C0'
                   : ch == 0 || ch == 0xFF ? U' '
                                           : u;
    bool found = false;
    // The exact character is sought in each font before the alternative is tried, so a later
    // font's exact match beats an earlier font's substitute.
    for (char32_t want : {u, alt}) {
      for (const auto& f : fonts) {
        auto it = f.glyphOf.find(want);
        if (it == f.glyphOf.end()) continue;
        std::copy(f.glyphs[it->second].begin(), f.glyphs[it->second].end(), out.begin() + ch * 16);
        found = true;
        break;
      }
      if (found) break;
    }
    // Code 0 is made blank even where a font draws something for it.
    if (ch == 0 && found) std::fill(out.begin(), out.begin() + 16, 0);
    // The glyph's bytes stay zero, and the code is added behind whatever `missing` already held.
    if (!found) missing.push_back(ch);
  }
  return out;
}

}  // namespace tools
