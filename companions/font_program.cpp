/*
 * Packs a character set and its note into a companion file and, when such a file is run, checks
 * the payload and loads all 256 glyphs into the machine's font. BuildFontProgram and
 * DecodeFontPayload must agree on one byte layout: height, note length, note, glyphs.
 */
#include "companions/font_program.h"

#include <cstring>

#include "pc/dos/command_interpreter.h"
#include "pc/machine.h"

namespace companions {

std::vector<uint8_t> BuildFontProgram(const uint8_t* glyphs, const std::string& note) {
  std::vector<uint8_t> payload;
  payload.push_back(pc::kGlyphHeight);
  // The length is stored in one byte, so a longer note is cut at 255 bytes.
  std::string n = note.substr(0, 255);
  payload.push_back(static_cast<uint8_t>(n.size()));
  payload.insert(payload.end(), n.begin(), n.end());
  payload.insert(payload.end(), glyphs, glyphs + pc::kGlyphBytes);
  return pc::BuildCompanionFile(pc::kind::kFont, payload);
}

bool DecodeFontPayload(const std::vector<uint8_t>& payload, FontPayload& out) {
  if (payload.size() < 2 || payload[0] != pc::kGlyphHeight) return false;
  size_t noteLength = payload[1];
  // The size must match exactly, and a refused payload leaves out untouched.
  if (payload.size() != 2 + noteLength + pc::kGlyphBytes) return false;
  out.note.assign(payload.begin() + 2, payload.begin() + 2 + static_cast<long>(noteLength));
  std::memcpy(out.glyphs, payload.data() + 2 + noteLength, pc::kGlyphBytes);
  return true;
}

void RunFontProgram(pc::Machine& machine, const pc::CompanionProgram& program, const std::string&) {
  FontPayload font;
  if (!DecodeFontPayload(program.payload, font)) {
    pc::WriteStdOutLine(machine.dos, "Not a character set for 8x16 text mode");
    return;
  }
  machine.font.load(font.glyphs, 0, 256);
}

}  // namespace companions
