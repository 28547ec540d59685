/*
 * Turns the sources in a content folder into the nine files the unpacker carries, then into the
 * unpacker itself. MakeFolderMembers drives it in a fixed order: saver, fonts, pictures, packing.
 * Each font line goes through FaceGlyphs, which gets a code page 437 set from a drawn text, a
 * console font or a converted X11 face; the set is then restyled and built into a program on a
 * thread of its own. The helpers return false with the reason in `error`, and the first fault ends
 * the work.
 */
#include "tools/issue/members/folder_members.h"

#include <stdlib.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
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

// companions/x11_face.set, compiled in (x11_face_set.cpp).
extern const char* const kX11FaceSet;

namespace {

// The unpacker must come out at exactly this length, because it fills the data file's tail;
// BuildUnpacker is given it as the target size.
constexpr size_t kUnpackerBytes = 111'675;
// A console font is a few kilobytes; anything far larger is no font.
constexpr size_t kMaxFontBytes = 4 * 1024 * 1024;

// An empty file reads as success with no bytes; only a failed open or a stream error gives false.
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
  // The limit is tested before each chunk is added, so `bytes` can pass it by less than one buffer
  // before the loop stops. This keeps a small file that unpacks to something huge from filling
  // memory.
  while ((got = gzread(f, buffer, sizeof buffer)) > 0 && bytes.size() <= kMaxFontBytes)
    bytes.insert(bytes.end(), buffer, buffer + got);
  // gzread gives 0 at the end of the data and a negative number on an error, so a loop stopped by
  // either an error or the limit is a failure.
  bool ok = got == 0 && bytes.size() <= kMaxFontBytes;
  gzclose(f);
  return ok;
}

// Looks for NAME.gif, then NAME.png, then the described picture NAME.txt, and takes the first that
// opens. A .gif that cannot be converted is a fault; the later forms are not tried in its place.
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

// An X11 bitmap face (x11/NAME: the system's NAME.pcf.gz) as a PSF font, made as the native
// build makes it: pcf2bdf, then bdf2psf with the characters an X11 face gives a font program.
bool X11FacePsf(const SystemFonts& system, const std::string& name, tools::PsfFont& font,
                std::string& error) {
  namespace fs = std::filesystem;
  const std::string pcf = system.x11 + "/" + name + ".pcf.gz";
  std::vector<uint8_t> bytes;
  if (!ReadGzip(pcf, bytes)) {
    error = pcf + ": cannot be read (the face x11/" + name + " is one of the system's X11 fonts)";
    return false;
  }
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / "velk-x11-face.XXXXXX").string();
  // mkdtemp writes the name it chose over the X's, so `pattern` holds the real folder afterwards.
  if (ec || !mkdtemp(pattern.data())) {
    error = "no temporary folder to convert the face x11/" + name + " in";
    return false;
  }
  const fs::path work = pattern;
  // The stream is a temporary, closed at the end of the statement; so this file and the next are
  // complete on disk before the command below reads them.
  std::ofstream(work / "face.pcf", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  std::ofstream(work / "face.set", std::ios::binary) << kX11FaceSet;
  const std::string w = "'" + work.string() + "/";
  // bdf2psf warns of every glyph of the set the face lacks; the VGA's fill those.
  const std::string command = "pcf2bdf -o " + w + "face.bdf' " + w + "face.pcf' && bdf2psf --fb " +
                              w + "face.bdf' /usr/share/bdf2psf/standard.equivalents " + w +
                              "face.set' 512 " + w + "face.psf' >/dev/null 2>&1";
  std::string psf;
  bool made = std::system(command.c_str()) == 0 && ReadBytes((work / "face.psf").string(), psf);
  // The result is already in `psf`, so the folder can go now, whether the conversion worked or not
  // and before any return below.
  fs::remove_all(work, ec);
  if (!made) {
    error = "the face x11/" + name + " cannot be made a font: pcf2bdf and bdf2psf do it (apt-get " +
            "install pcf2bdf bdf2psf)";
    return false;
  }
  auto read = tools::ReadPsf(std::vector<uint8_t>(psf.begin(), psf.end()), error);
  if (!read) {
    error = pcf + ": " + error;
    return false;
  }
  font = *read;
  return true;
}

// The glyphs of a face: a set drawn in the folder, the system's console font of that name (its
// FullGreek file first, its Uni2 file filling the holes), or an X11 face with the VGA's filling.
bool FaceGlyphs(const std::string& folder, const SystemFonts& system, std::string face,
                std::vector<uint8_t>& glyphs, std::string& error) {
  // The length test keeps a bare ".txt", which has no name before the ending, from counting as a
  // drawn set.
  if (face.size() > 4 && face.compare(face.size() - 4, 4, ".txt") == 0) {
    std::string text;
    if (!ReadBytes(folder + "/" + face, text)) {
      error = folder + "/" + face + ": cannot be read";
      return false;
    }
    glyphs = pack::ReadDrawnFont(text, error);
    // ReadDrawnFont's message starts with the line number, so no space follows the colon:
    // "DIR/my.txt:12: what".
    if (glyphs.empty()) error = folder + "/" + face + ":" + error;
    return !glyphs.empty();
  }
  std::vector<tools::PsfFont> fonts;
  if (face.rfind("x11/", 0) == 0) {
    tools::PsfFont x11;
    if (!X11FacePsf(system, face.substr(4), x11, error)) return false;
    fonts.push_back(x11);
    // The X11 face is already first in `fonts`; with this name the loop below adds the two VGA16
    // console files after it, and they fill the characters the face lacks.
    face = "VGA16";
  }
  for (const std::string& file : {"FullGreek-" + face + ".psf.gz", "Uni2-" + face + ".psf.gz"}) {
    std::vector<uint8_t> bytes;
    const std::string path = system.console + "/" + file;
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
  // A set with holes is refused, since a font program needs a glyph for each of the 256 codes.
  if (!missing.empty()) {
    error = face + ": " + std::to_string(missing.size()) + " code page 437 glyphs missing";
    return false;
  }
  return true;
}

// Appends font1.exe to font6.exe to `files` in number order, whatever the order of the lines.
// `error` must be empty on entry: after the threads are collected, any text in it counts as a
// fault.
bool MakeFonts(const std::string& folder, const SystemFonts& system,
               std::vector<companions::ArchiveMember>& files, std::string& error) {
  std::string text;
  if (!ReadBytes(folder + "/fonts.txt", text)) {
    error = folder + "/fonts.txt: cannot be read";
    return false;
  }
  // For `2 x11/9x15 heavy "A note"` the groups are 1 = "2", 2 = "x11/9x15", 4 = "heavy" and 5 = "A
  // note". Without a style, group 4 is empty, which Restyle takes as leaving the set alone. The
  // optional \r lets files with CRLF line ends match.
  static const std::regex fontLine(
      "^[ \t]*([1-6])[ \t]+([A-Za-z0-9_./-]+)[ \t]+(([a-z]+)[ \t]+)?\"([^\"]*)\"[ \t]*(#.*)?\r?$");
  struct Font {
    bool made = false;
    std::vector<uint8_t> program;
    std::string error;
  };
  // Each font on a thread of its own: an X11 face goes through two programs of the system.
  std::vector<std::pair<int, std::future<Font>>> making;
  size_t start = 0;
  while (start < text.size()) {
    size_t lf = text.find('\n', start);
    // A last line without a line feed is taken to the end of the text, and `start` then equals the
    // size, which ends the loop.
    std::string line = text.substr(start, lf == std::string::npos ? std::string::npos : lf - start);
    start = lf == std::string::npos ? text.size() : lf + 1;
    std::smatch m;
    if (!std::regex_match(line, m, fontLine)) continue;  // comments; velk-check names the rest
    const int number = std::stoi(m[1]);
    // Face, style and note are copied into the task because `line` and `m` are gone at the next
    // turn; `folder` and `system` may be references, as every task is waited for before this
    // function returns.
    making.emplace_back(
        number,
        std::async(std::launch::async, [&folder, &system, number, face = std::string(m[2]),
                                        style = std::string(m[4]), note = std::string(m[5])] {
          Font f;
          std::vector<uint8_t> glyphs;
          if (!FaceGlyphs(folder, system, face, glyphs, f.error)) return f;
          // The size is tested first because Restyle indexes all 256 glyphs without checking the
          // length itself.
          if (glyphs.size() != pc::kGlyphBytes || !pack::Restyle(glyphs, style)) {
            f.error = folder + "/fonts.txt: font " + std::to_string(number) + " cannot be made";
            return f;
          }
          f.program = companions::BuildFontProgram(glyphs.data(), note);
          f.made = true;
          return f;
        }));
  }
  std::vector<std::optional<std::vector<uint8_t>>> programs(6);
  // Results are collected in the order of the lines, so the fault reported is that of the earliest
  // bad line, not of the thread that failed first. When two lines give the same number, the later
  // program replaces the earlier.
  for (auto& [number, font] : making) {
    Font f = font.get();
    if (!f.made && error.empty()) error = f.error;
    // The pattern admits only 1 to 6, so the index stays within the six slots.
    if (f.made) programs[static_cast<size_t>(number - 1)] = std::move(f.program);
  }
  if (!error.empty()) return false;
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

bool MakeFolderMembers(const std::string& folder, const SystemFonts& system, FolderMembers& members,
                       std::string& error) {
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
  // The order of the push_back calls is the order of the members: the saver, the six fonts, then
  // the two pictures.
  members.files.push_back({"velkzine.exe", companions::BuildScreenSaver(*saver)});
  if (!MakeFonts(folder, system, members.files, error)) return false;
  std::vector<uint8_t> intro, memb;
  // The source is called "members" but the file carried is memb.gif.
  if (!MakePicture(folder + "/pictures", "intro", intro, error) ||
      !MakePicture(folder + "/pictures", "members", memb, error))
    return false;
  members.files.push_back({"intro.gif", intro});
  members.files.push_back({"memb.gif", memb});
  members.unpacker = companions::BuildUnpacker(members.files, kUnpackerBytes, error);
  // An empty result is how BuildUnpacker reports a failure, such as files that do not fit the
  // size.
  return !members.unpacker.empty();
}

}  // namespace issue_members
