#include "tools/issue/members/folder_members.h"

#include <zlib.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <regex>

#include "companions/font_program.h"
#include "companions/screen_saver.h"
#include "pc/hardware/font_ram.h"
#include "tools/gif/convert.h"
#include "tools/gif/described_picture.h"
#include "tools/gif/gif_writer.h"
#include "tools/pack/drawn_font.h"
#include "tools/pack/font_styles.h"
#include "tools/pack/saver_description.h"
#include "tools/psf_font/psf_font.h"

namespace issue_members {

namespace {

constexpr size_t kUnpackerBytes = 111'675;
// A console font is a few kilobytes; anything far larger is no font.
constexpr size_t kMaxFontBytes = 4 * 1024 * 1024;

bool ReadBytes(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// A gzip-compressed console font, unpacked.
bool ReadGzip(const std::string& path, std::vector<uint8_t>& bytes) {
  gzFile f = gzopen(path.c_str(), "rb");
  if (!f) return false;
  bytes.clear();
  uint8_t buffer[16384];
  int got = 0;
  while ((got = gzread(f, buffer, sizeof buffer)) > 0 && bytes.size() <= kMaxFontBytes)
    bytes.insert(bytes.end(), buffer, buffer + got);
  bool ok = got == 0 && bytes.size() <= kMaxFontBytes;
  gzclose(f);
  return ok;
}

bool MakePicture(const std::string& dir, const std::string& name, std::vector<uint8_t>& gif,
                 std::string& error) {
  for (const char* ext : {".gif", ".png"}) {
    const std::string file = dir + "/" + name + ext;
    if (!std::ifstream(file)) continue;
    std::vector<std::string> notes;
    auto picture = tools::ConvertPictureFile(file, notes, error);
    if (!picture) return false;
    gif = tools::EncodeGif(*picture);
    return true;
  }
  const std::string file = dir + "/" + name + ".txt";
  std::string text;
  if (!ReadBytes(file, text)) {
    error = dir + ": no " + name + " picture (" + name + ".png, .gif or .txt)";
    return false;
  }
  const tools::DescribedPicture& painted = tools::PaintDescribedPicture(name, text);
  if (!painted.picture) {
    error = file + ": " + (painted.errors.empty() ? "cannot be painted" : painted.errors[0]);
    return false;
  }
  gif = tools::EncodeGif(*painted.picture);
  return true;
}

// The glyphs of a face: a set drawn in the folder, or the system's console font of that name
// (its FullGreek file first, its Uni2 file filling the holes).
bool FaceGlyphs(const std::string& folder, const std::string& consoleFonts, const std::string& face,
                std::vector<uint8_t>& glyphs, std::string& error) {
  if (face.size() > 4 && face.compare(face.size() - 4, 4, ".txt") == 0) {
    std::string text;
    if (!ReadBytes(folder + "/" + face, text)) {
      error = folder + "/" + face + ": cannot be read";
      return false;
    }
    glyphs = pack::ReadDrawnFont(text, error);
    if (glyphs.empty()) error = folder + "/" + face + ":" + error;
    return !glyphs.empty();
  }
  std::vector<tools::PsfFont> fonts;
  for (const std::string& file : {"FullGreek-" + face + ".psf.gz", "Uni2-" + face + ".psf.gz"}) {
    std::vector<uint8_t> bytes;
    const std::string path = consoleFonts + "/" + file;
    if (!ReadGzip(path, bytes)) {
      error = path + ": cannot be read (the console fonts come with console-setup-linux)";
      return false;
    }
    auto font = tools::ReadPsf(bytes, error);
    if (!font) {
      error = path + ": " + error;
      return false;
    }
    fonts.push_back(*font);
  }
  std::vector<int> missing;
  glyphs = tools::AssembleCp437(fonts, missing);
  if (!missing.empty()) {
    error = face + ": " + std::to_string(missing.size()) + " code page 437 glyphs missing";
    return false;
  }
  return true;
}

bool MakeFonts(const std::string& folder, const std::string& consoleFonts,
               std::vector<companions::ArchiveMember>& files, std::string& error) {
  std::string text;
  if (!ReadBytes(folder + "/fonts.txt", text)) {
    error = folder + "/fonts.txt: cannot be read";
    return false;
  }
  static const std::regex fontLine(
      "^[ \t]*([1-6])[ \t]+([A-Za-z0-9_./-]+)[ \t]+(([a-z]+)[ \t]+)?\"([^\"]*)\"[ \t]*(#.*)?\r?$");
  std::vector<std::optional<std::vector<uint8_t>>> programs(6);
  size_t start = 0;
  while (start < text.size()) {
    size_t lf = text.find('\n', start);
    std::string line = text.substr(start, lf == std::string::npos ? std::string::npos : lf - start);
    start = lf == std::string::npos ? text.size() : lf + 1;
    std::smatch m;
    if (!std::regex_match(line, m, fontLine)) continue;  // comments; velk-check names the rest
    std::vector<uint8_t> glyphs;
    if (!FaceGlyphs(folder, consoleFonts, m[2], glyphs, error)) return false;
    if (glyphs.size() != pc::kGlyphBytes || !pack::Restyle(glyphs, m[4])) {
      error = folder + "/fonts.txt: font " + std::string(m[1]) + " cannot be made";
      return false;
    }
    programs[static_cast<size_t>(std::stoi(m[1]) - 1)] =
        companions::BuildFontProgram(glyphs.data(), m[5]);
  }
  for (size_t n = 0; n < programs.size(); ++n) {
    if (!programs[n]) {
      error = folder + "/fonts.txt: no line for font " + std::to_string(n + 1);
      return false;
    }
    files.push_back({"font" + std::to_string(n + 1) + ".exe", *programs[n]});
  }
  return true;
}

}  // namespace

bool MakeFolderMembers(const std::string& folder, const std::string& consoleFonts,
                       FolderMembers& members, std::string& error) {
  members = {};
  std::string saverText;
  if (!ReadBytes(folder + "/velkzine.saver", saverText)) {
    error = folder + "/velkzine.saver: cannot be read";
    return false;
  }
  auto saver = tools::ParseSaverDescription(saverText, error);
  if (!saver) {
    error = folder + "/velkzine.saver: " + error;
    return false;
  }
  members.files.push_back({"velkzine.exe", companions::BuildScreenSaver(*saver)});
  if (!MakeFonts(folder, consoleFonts, members.files, error)) return false;
  std::vector<uint8_t> intro, memb;
  if (!MakePicture(folder + "/pictures", "intro", intro, error) ||
      !MakePicture(folder + "/pictures", "members", memb, error))
    return false;
  members.files.push_back({"intro.gif", intro});
  members.files.push_back({"memb.gif", memb});
  members.unpacker = companions::BuildUnpacker(members.files, kUnpackerBytes, error);
  return !members.unpacker.empty();
}

}  // namespace issue_members
