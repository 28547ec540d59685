#pragma once
// The companion programs as the build made them, and small programs of each kind for tests.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "companions/font_program.h"
#include "pc/dos/companion_file.h"
#include "tests/support/temp_dir.h"

// The build folder: the magazine program lives in its app/ folder.
inline std::string BuildDir() {
  return std::filesystem::path(VELK_BINARY).parent_path().parent_path().string();
}

inline std::string ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A member file of the built unpacker: velkzine.exe, font1.exe ... font6.exe, intro.gif, memb.gif.
inline std::string BuiltMember(const std::string& name) {
  return ReadHostFile(BuildDir() + "/issue/companions/members/" + name);
}
inline std::string BuiltUnpacker() {
  return ReadHostFile(BuildDir() + "/issue/companions/velkdata.exe");
}

inline std::string Bytes(const std::vector<uint8_t>& v) {
  return std::string(v.begin(), v.end());
}

// A font program whose every glyph is `fill`.
inline std::string FontProgramOf(uint8_t fill) {
  std::vector<uint8_t> glyphs(pc::kGlyphBytes, fill);
  return Bytes(companions::BuildFontProgram(glyphs.data(), "test set"));
}

// The glyphs a font program file loads.
inline std::vector<uint8_t> GlyphsOf(const std::string& file) {
  pc::CompanionProgram program;
  companions::FontPayload font;
  auto* data = reinterpret_cast<const uint8_t*>(file.data());
  if (pc::ParseCompanionFile(data, file.size(), program) != pc::CompanionCheck::Ok ||
      !companions::DecodeFontPayload(program.payload, font))
    return {};
  return std::vector<uint8_t>(font.glyphs, font.glyphs + pc::kGlyphBytes);
}
