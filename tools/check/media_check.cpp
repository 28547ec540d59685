// The pieces the build turns into files of their own: the pictures, the unpacker's members (the
// font programs and the screen saver) and the song.
#include <filesystem>
#include <optional>
#include <regex>
#include <set>

#include "companions/font_program.h"
#include "companions/screen_saver.h"
#include "companions/unpacker.h"
#include "tools/check/checks.h"
#include "tools/gif/convert.h"
#include "tools/gif/described_picture.h"
#include "tools/gif/gif_writer.h"
#include "tools/gif/pictures.h"
#include "tools/hsc/module.h"
#include "tools/hsc/score.h"
#include "tools/pack/drawn_font.h"
#include "tools/pack/saver_description.h"

namespace check {

namespace {

// The data file's tail, which carries the unpacker and all it unpacks.
constexpr size_t UnpackerBytes = 111'675;

// "line N: what" as a fault of that line.
void AddLineFault(const std::string& file, const std::string& message, Faults& faults) {
  std::smatch m;
  static const std::regex lineFirst("^line ([0-9]+): (.*)$");
  if (std::regex_match(message, m, lineFirst))
    faults.push_back({file, std::stoi(m[1]), m[2], false});
  else
    faults.push_back({file, 0, message, false});
}

// The picture as the build will make it, when it can be made.
std::optional<tools::IndexedPicture> CheckPicture(const std::string& dir, const std::string& name,
                                                  Faults& faults) {
  // Gathers all the forms that are there instead of stopping at the first, so that two pictures
  // for one place are noticed. The order decides which one is blamed: with intro.gif and intro.txt
  // present, the fault is put on intro.txt and names intro.gif as its neighbour.
  std::vector<std::string> found;
  for (const char* ext : {".gif", ".png", ".txt"})
    if (IsFile(dir + "/" + name + ext)) found.push_back(dir + "/" + name + ext);
  if (found.empty()) {
    faults.push_back({dir + "/" + name + ".png", 0,
                      "is missing: put the " + name + " picture here as " + name + ".png or " +
                          name + ".gif (any size: it is fitted to 640x480), or describe it in " +
                          name + ".txt",
                      false});
    return std::nullopt;
  }
  // Neither file is preferred: no picture is returned, and CheckMembers then leaves out its size
  // check.
  if (found.size() > 1) {
    faults.push_back({found[1], 0,
                      "stands beside " + std::filesystem::path(found[0]).filename().string() +
                          ": keep the one picture the issue shows",
                      false});
    return std::nullopt;
  }
  const std::string& file = found[0];
  // The name ends in one of the three extensions tried above, so this only tells a described
  // picture from a GIF or PNG.
  if (file.size() > 4 && file.compare(file.size() - 4, 4, ".txt") == 0) {
    std::string text;
    if (!ReadText(file, text)) {
      faults.push_back({file, 0, "cannot be read", false});
      return std::nullopt;
    }
    // Each painting error becomes a fault of the description's own file, on its line where the
    // message names one. The return does not depend on the errors, so a caller learns of them from
    // `faults`.
    const tools::DescribedPicture& painted = tools::PaintDescribedPicture(name, text);
    for (const auto& e : painted.errors) AddLineFault(file, e, faults);
    return painted.picture;
  }
  // The converter's notes are collected because the call takes them, but they are not reported as
  // faults.
  std::vector<std::string> notes;
  std::string error;
  auto pic = tools::ConvertPictureFile(file, notes, error);
  if (!pic) {
    // The fault carries the file's path itself, so a message that begins with the same path and ":
    // " loses that beginning; the 2 is the length of the colon and space. "pictures/intro.png: bad
    // size" leaves "bad size".
    std::string what = error.rfind(file + ": ", 0) == 0 ? error.substr(file.size() + 2) : error;
    faults.push_back({file, 0, what + ": save it again as a PNG or GIF", false});
  }
  return pic;
}

// The notes of the font programs, by number, when all six are sound.
std::optional<std::vector<std::string>> CheckFonts(const std::string& folder,
                                                   const FontFolders& system, Faults& faults) {
  const std::string& consoleFonts = system.console;
  const std::string file = folder + "/fonts.txt";
  std::string text;
  if (!ReadText(file, text)) {
    faults.push_back({file, 0,
                      "is missing: it names the face of each of the six font programs (see the "
                      "project's content/fonts.txt)",
                      false});
    return std::nullopt;
  }
  // The list may already hold faults of the pictures, so success is judged at the end by whether
  // it has grown since this point, not by whether it is empty.
  const size_t before = faults.size();
  std::vector<std::string> notes(6);
  // The groups used below are 1 the number, 2 the face, 4 the style and 5 the note; 3 is the style
  // with its blanks. A style left out reads as an empty string. Any word in small letters fits
  // group 4, so that a wrong style gets its own message below. The note cannot hold a double
  // quote, and the closing \r? lets CR LF lines through.
  static const std::regex fontLine(
      "^[ \t]*([1-6])[ \t]+([A-Za-z0-9_./-]+)[ \t]+(([a-z]+)[ \t]+)?\"([^\"]*)\"[ \t]*(#.*)?\r?$");
  std::set<int> numbers;
  int number = 0;
  size_t start = 0;
  // A last line without a line feed is read like the others: find gives npos, the rest of the text
  // is taken, and `start` moves to the end.
  while (start < text.size()) {
    ++number;
    size_t lf = text.find('\n', start);
    std::string line = text.substr(start, lf == std::string::npos ? std::string::npos : lf - start);
    start = lf == std::string::npos ? text.size() : lf + 1;
    // The carriage return counts as a blank here, so an empty line of a CR LF file is skipped and
    // not reported as a bad font line.
    size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    std::smatch m;
    // A line refused here does not enter `numbers`, so one bad line among six brings a second
    // fault at the end, "chooses 5 fonts".
    if (!std::regex_match(line, m, fontLine)) {
      faults.push_back(
          {file, number,
           "not a font line: write NUMBER FACE [heavy|slanted] \"NOTE\" (FACE a console "
           "font, x11/NAME or a drawn NAME.txt), as in 1 "
           "Terminus16 \"Terminus Font 16 by Dimitar Zhekov, SIL OFL 1.1\"",
           false});
      continue;
    }
    // The pattern admits a single digit from 1 to 6, which keeps the index into the six notes
    // below within 0 to 5.
    int n = std::stoi(m[1]);
    // insert gives false when the number is already in the set. The later note then overwrites the
    // earlier one, which does no harm: the fault keeps the notes from being returned.
    if (!numbers.insert(n).second)
      faults.push_back(
          {file, number, "font " + std::to_string(n) + " is chosen twice: keep one", false});
    const std::string face = m[2], style = m[4], note = m[5];
    notes[static_cast<size_t>(n - 1)] = note;
    if (!style.empty() && style != "heavy" && style != "slanted")
      faults.push_back(
          {file, number, "'" + style + "' is no style: heavy, slanted or nothing", false});
    // Counted in bytes: a note of 255 passes and one of 256 is a fault.
    if (note.size() > 255)
      faults.push_back(
          {file, number,
           "the note has " + std::to_string(note.size()) + " characters; it holds 255: cut it",
           false});
    // The face's spelling tells its kind, and this test comes first: x11/NAME.txt would be looked
    // for as a drawn set in the content folder, not among the X11 fonts.
    if (face.size() > 4 && face.compare(face.size() - 4, 4, ".txt") == 0) {
      // A set drawn dot by dot in the folder.
      std::string drawn, error;
      if (!ReadText(folder + "/" + face, drawn))
        faults.push_back({file, number,
                          folder + "/" + face +
                              " is missing: draw the set there, or name a face "
                              "of the system's console fonts",
                          false});
      else if (pack::ReadDrawnFont(drawn, error).empty())
        AddLineFault(folder + "/" + face, "line " + error, faults);
      continue;
    }
    // substr(4) drops "x11/", so with the default folder x11/9x15 needs
    // /usr/share/fonts/X11/misc/9x15.pcf.gz. The check stops at the file being there; its contents
    // are not read.
    if (face.rfind("x11/", 0) == 0) {
      // One of the system's X11 bitmap fonts, by its file's name.
      const std::string pcf = system.x11 + "/" + face.substr(4) + ".pcf.gz";
      if (!IsFile(pcf))
        faults.push_back({file, number,
                          "the face " + face + " needs " + pcf +
                              ", which is not there: check the face's spelling (ls " + system.x11 +
                              ") or install its package (scripts/setup.sh)",
                          false});
      continue;
    }
    // A console face needs two files: Terminus16 asks for FullGreek-Terminus16.psf.gz and
    // Uni2-Terminus16.psf.gz. Each one that is missing gets its own fault.
    for (const std::string& f : {"FullGreek-" + face + ".psf.gz", "Uni2-" + face + ".psf.gz"})
      if (!IsFile(consoleFonts + "/" + f))
        faults.push_back({file, number,
                          "the face " + face + " needs " + consoleFonts + "/" + f +
                              ", which is not there: check the face's spelling (ls " +
                              consoleFonts + ")",
                          false});
  }
  // The set holds distinct numbers from 1 to 6, so a size of six proves that each of them was
  // chosen.
  if (numbers.size() != 6)
    faults.push_back({file, 0,
                      "chooses " + std::to_string(numbers.size()) +
                          " fonts: the digit keys 1 to 6 each load one, so give a line for each",
                      false});
  if (faults.size() != before) return std::nullopt;
  return notes;
}

// Returns the saver's settings, or nothing after adding a fault. A fault lands on its line of
// velkzine.saver when the parser's message begins "line N: ".
std::optional<companions::SaverParams> CheckSaver(const std::string& folder, Faults& faults) {
  const std::string file = folder + "/velkzine.saver";
  std::string text, error;
  if (!ReadText(file, text)) {
    faults.push_back({file, 0,
                      "is missing: it describes the screen saver (see the project's "
                      "content/velkzine.saver)",
                      false});
    return std::nullopt;
  }
  auto params = tools::ParseSaverDescription(text, error);
  if (!params) AddLineFault(file, error, faults);
  return params;
}

}  // namespace

void CheckMembers(const std::string& folder, const FontFolders& system, Faults& faults) {
  // All four pieces are checked before any result is looked at, so a fault in one does not hide
  // the faults of the others.
  auto intro = CheckPicture(folder + "/pictures", "intro", faults);
  auto members = CheckPicture(folder + "/pictures", "members", faults);
  auto fonts = CheckFonts(folder, system, faults);
  auto saver = CheckSaver(folder, faults);
  // The size can be worked out only with every piece at hand. Whatever is missing here has been
  // reported by its own check, so no further fault is added.
  if (!intro || !members || !fonts || !saver) return;
  // Everything the unpacker carries, as the build makes it (a font's glyphs do not change its
  // size), must fit the data file's tail.
  std::vector<companions::ArchiveMember> files;
  files.push_back({"velkzine.exe", companions::BuildScreenSaver(*saver)});
  static const uint8_t glyphs[pc::kGlyphBytes] = {};
  for (int n = 1; n <= 6; ++n)
    files.push_back({"font" + std::to_string(n) + ".exe",
                     companions::BuildFontProgram(glyphs, (*fonts)[static_cast<size_t>(n - 1)])});
  // Kept in variables because the fault below gives the size of each, which shows the reader which
  // picture weighs more.
  std::vector<uint8_t> introGif = tools::EncodeGif(*intro), membersGif = tools::EncodeGif(*members);
  files.push_back({"intro.gif", introGif});
  files.push_back({"memb.gif", membersGif});
  std::string error;
  // What is built is thrown away: the call is made to learn whether the members fit in
  // UnpackerBytes. An empty result means failure, with the reason in `error`.
  if (companions::BuildUnpacker(files, UnpackerBytes, error).empty())
    faults.push_back({folder + "/pictures", 0,
                      error + " (intro.gif " + std::to_string(introGif.size()) +
                          " bytes, memb.gif " + std::to_string(membersGif.size()) +
                          " bytes): make the pictures simpler (fewer colours, larger areas of one "
                          "colour) so that they compress better",
                      false});
}

void CheckScore(const std::string& folder, Faults& faults) {
  const std::string dir = folder + "/music";
  std::vector<std::string> scores;
  std::error_code ec;
  // With the error code, a music folder that cannot be opened gives an empty loop instead of an
  // exception, and the count below reports it as holding 0 scores.
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.path().extension() == ".score") scores.push_back(entry.path().string());
  if (scores.size() != 1) {
    faults.push_back({dir, 0,
                      "holds " + std::to_string(scores.size()) +
                          " scores: an issue has one song, music/NAME.score (docs/score.md)",
                      false});
    return;
  }
  std::string text, error;
  if (!ReadText(scores[0], text)) {
    faults.push_back({scores[0], 0, "cannot be read", false});
    return;
  }
  auto score = hsc::ParseScore(text, error);
  // The module is built only from a score that parsed, so `error` holds the message of whichever
  // step failed. A score that parses but cannot be built is a fault too.
  if (score && hsc::BuildModule(*score, error)) return;
  AddLineFault(scores[0], error, faults);
}

}  // namespace check
