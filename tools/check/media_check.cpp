// The pieces the build turns into files of their own: the pictures, the unpacker's members (the
// font programs and the screen saver) and the song.
#include <filesystem>
#include <regex>
#include <set>

#include "tools/check/checks.h"
#include "tools/gif/convert.h"
#include "tools/gif/pictures.h"
#include "tools/hsc/module.h"
#include "tools/hsc/score.h"
#include "tools/pack/saver_description.h"

namespace check {

namespace {

// "line N: what" as a fault of that line.
void AddLineFault(const std::string& file, const std::string& message, Faults& faults) {
  std::smatch m;
  static const std::regex lineFirst("^line ([0-9]+): (.*)$");
  if (std::regex_match(message, m, lineFirst))
    faults.push_back({file, std::stoi(m[1]), m[2], false});
  else
    faults.push_back({file, 0, message, false});
}

void CheckPicture(const std::string& dir, const std::string& name, Faults& faults) {
  std::vector<std::string> found;
  for (const char* ext : {".gif", ".png", ".txt"})
    if (IsFile(dir + "/" + name + ext)) found.push_back(dir + "/" + name + ext);
  if (found.empty()) {
    faults.push_back({dir + "/" + name + ".png", 0,
                      "is missing: put the " + name + " picture here as " + name + ".png or " +
                          name + ".gif (any size: it is fitted to 640x480), or describe it in " +
                          name + ".txt",
                      false});
    return;
  }
  if (found.size() > 1) {
    faults.push_back({found[1], 0,
                      "stands beside " + std::filesystem::path(found[0]).filename().string() +
                          ": keep the one picture the issue shows",
                      false});
    return;
  }
  const std::string& file = found[0];
  if (file.size() > 4 && file.compare(file.size() - 4, 4, ".txt") == 0) {
    std::string text;
    if (!ReadText(file, text)) {
      faults.push_back({file, 0, "cannot be read", false});
      return;
    }
    std::vector<std::string> errors;
    tools::SceneSource source = tools::ParseSceneSource(text);
    try {
      if (name == "intro")
        tools::PaintIntro(source);
      else
        tools::PaintMembers(source);
      errors = source.unused(name);
    } catch (const std::exception& e) {
      errors.push_back(e.what());
    }
    for (const auto& e : errors) AddLineFault(file, e, faults);
    return;
  }
  std::vector<std::string> notes;
  std::string error;
  if (!tools::ConvertPictureFile(file, notes, error)) {
    std::string what = error.rfind(file + ": ", 0) == 0 ? error.substr(file.size() + 2) : error;
    faults.push_back({file, 0, what + ": save it again as a PNG or GIF", false});
  }
}

void CheckFonts(const std::string& folder, const std::string& consoleFonts, Faults& faults) {
  const std::string file = folder + "/fonts.txt";
  std::string text;
  if (!ReadText(file, text)) {
    faults.push_back({file, 0,
                      "is missing: it names the face of each of the six font programs (see the "
                      "project's content/fonts.txt)",
                      false});
    return;
  }
  static const std::regex fontLine(
      "^[ \t]*([1-6])[ \t]+([A-Za-z0-9]+)[ \t]+(([a-z]+)[ \t]+)?\"([^\"]*)\"[ \t]*(#.*)?\r?$");
  std::set<int> numbers;
  int number = 0;
  size_t start = 0;
  while (start < text.size()) {
    ++number;
    size_t lf = text.find('\n', start);
    std::string line = text.substr(start, lf == std::string::npos ? std::string::npos : lf - start);
    start = lf == std::string::npos ? text.size() : lf + 1;
    size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    std::smatch m;
    if (!std::regex_match(line, m, fontLine)) {
      faults.push_back({file, number,
                        "not a font line: write NUMBER FACE [heavy|slanted] \"NOTE\", as in 1 "
                        "Terminus16 \"Terminus Font 16 by Dimitar Zhekov, SIL OFL 1.1\"",
                        false});
      continue;
    }
    int n = std::stoi(m[1]);
    if (!numbers.insert(n).second)
      faults.push_back(
          {file, number, "font " + std::to_string(n) + " is chosen twice: keep one", false});
    const std::string face = m[2], style = m[4], note = m[5];
    if (!style.empty() && style != "heavy" && style != "slanted")
      faults.push_back(
          {file, number, "'" + style + "' is no style: heavy, slanted or nothing", false});
    if (note.size() > 255)
      faults.push_back(
          {file, number,
           "the note has " + std::to_string(note.size()) + " characters; it holds 255: cut it",
           false});
    std::vector<std::string> files;
    if (face == "default8x16")
      files = {"default8x16.psf.gz"};
    else
      files = {"FullGreek-" + face + ".psf.gz", "Uni2-" + face + ".psf.gz"};
    for (const auto& f : files)
      if (!IsFile(consoleFonts + "/" + f))
        faults.push_back({file, number,
                          "the face " + face + " needs " + consoleFonts + "/" + f +
                              ", which is not there: check the face's spelling (ls " +
                              consoleFonts + ")",
                          false});
  }
  if (numbers.size() != 6)
    faults.push_back({file, 0,
                      "chooses " + std::to_string(numbers.size()) +
                          " fonts: the digit keys 1 to 6 each load one, so give a line for each",
                      false});
}

void CheckSaver(const std::string& folder, Faults& faults) {
  const std::string file = folder + "/velkzine.saver";
  std::string text, error;
  if (!ReadText(file, text)) {
    faults.push_back({file, 0,
                      "is missing: it describes the screen saver (see the project's "
                      "content/velkzine.saver)",
                      false});
    return;
  }
  if (!tools::ParseSaverDescription(text, error)) AddLineFault(file, error, faults);
}

}  // namespace

void CheckPictures(const std::string& folder, Faults& faults) {
  CheckPicture(folder + "/pictures", "intro", faults);
  CheckPicture(folder + "/pictures", "members", faults);
}

void CheckMembers(const std::string& folder, const std::string& consoleFonts, Faults& faults) {
  CheckFonts(folder, consoleFonts, faults);
  CheckSaver(folder, faults);
}

void CheckScore(const std::string& folder, Faults& faults) {
  const std::string dir = folder + "/music";
  std::vector<std::string> scores;
  std::error_code ec;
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
  if (score && hsc::BuildModule(*score, error)) return;
  AddLineFault(scores[0], error, faults);
}

}  // namespace check
