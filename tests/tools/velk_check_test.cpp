// velk-check over whole content folders: the second issue's folder passes, and a copy of it with a
// fault planted in every piece has every one of them reported, with its file, its line and what
// to do, in one run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "frontends/common/snapshot.h"
#include "pc/raster.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string Tool() {
  return (fs::path(VELK_BINARY).parent_path().parent_path() / "tools" / "velk-check").string();
}

const std::string Fixture = std::string(VELK_SOURCE_DIR) + "/tests/fixtures/second_issue";

struct CheckRun {
  int code;
  std::string out;
};

CheckRun Check(const TempDir& dir, const std::string& arguments) {
  std::string command = "'" + Tool() + "' " + arguments + " >'" + dir.file("out") + "' 2>&1";
  int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, dir.read("out")};
}

// Replaces the first `from` in the folder's file with `to`; returns the line it stands on.
int Plant(const TempDir& dir, const std::string& name, const std::string& from,
          const std::string& to) {
  std::string text = dir.read("issue/" + name);
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << name << ": " << from;
  if (at == std::string::npos) return 0;
  text.replace(at, from.size(), to);
  dir.write("issue/" + name, text);
  int line = 1;
  for (size_t i = 0; i < at; ++i) line += text[i] == '\n';
  return line;
}

}  // namespace

TEST(VelkCheck, TheSecondIssuePassesAndTheCommandLineIsAnswered) {
  TempDir dir;
  CheckRun clean = Check(dir, "'" + Fixture + "'");
  EXPECT_EQ(clean.code, 0) << clean.out;
  EXPECT_EQ(clean.out, "");
  CheckRun help = Check(dir, "--help");
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("usage: velk-check"), std::string::npos);
  EXPECT_EQ(Check(dir, "").code, 2);
  EXPECT_EQ(Check(dir, "--frobnicate '" + Fixture + "'").code, 2);
}

TEST(VelkCheck, AWarningStopsOnlyAStrictCheck) {
  TempDir dir;
  fs::copy(Fixture, dir.file("issue"), fs::copy_options::recursive);
  int line = Plant(dir, "issue.txt", "heading \"Lamp interviews 1\"",
                   "heading \"Lamp interviews 1, the long and the short of them\"");
  std::string warning = "issue.txt:" + std::to_string(line) + ": warning: the heading has 49";
  struct Case {
    const char* options;
    int code;
    bool summary;  // the count of faults at the end
  };
  for (const Case& c : {Case{"", 0, false}, Case{"--strict ", 1, true}}) {
    CheckRun run = Check(dir, std::string(c.options) + "'" + dir.file("issue") + "'");
    EXPECT_EQ(run.code, c.code) << c.options << run.out;
    EXPECT_NE(run.out.find(warning), std::string::npos) << c.options << run.out;
    EXPECT_EQ(run.out.find("1 fault in") != std::string::npos, c.summary) << c.options << run.out;
  }
}

TEST(VelkCheck, EveryPlantedFaultIsReportedInOneRun) {
  TempDir dir;
  fs::copy(Fixture, dir.file("issue"), fs::copy_options::recursive);
  struct Expected {
    std::string file;
    int line;  // 0: the fault is the whole file's
    std::string says;
  };
  std::vector<Expected> expected;
  auto plant = [&](const std::string& name, const std::string& from, const std::string& to,
                   const std::string& says, bool withLine = true) {
    int line = Plant(dir, name, from, to);
    expected.push_back({name, withLine ? line : 0, says});
  };

  // The description: a tag wider than the list, a title without its closing space, a misspelt
  // word, a letter outside ASCII, an entry that opens the wrong screen.
  plant("issue.txt", "\"-> Talks\"", "\"-> Talks and Talks\"",
        "the tag has 18 characters and the menu list at column 56 holds 15: cut 3");
  plant("issue.txt", "\"Lamplight Packs \"", "\"Lamplight Packs\"", "a title ends with a space");
  plant("issue.txt", "  author \"Wick\"", "  autor \"Wick\"", "'autor' is not a word");
  plant("issue.txt", "\"Lamp articles 3\"", "\"Lamp art\xC3\xA9 3\"", "outside plain ASCII");
  plant("issue.txt", "opens contact", "opens CONTACT.TXT", "'CONTACT.TXT' is none of them");
  expected.push_back({"issue.txt", 0, "warning: no entry opens the contact screen"});
  Plant(dir, "issue.txt", "opens tall3 rows 27", "opens koi rows 40");
  expected.push_back({"screens/koi.ans", 0, "is missing (or koi.bin)"});
  // Screens: a crunched screen too big for its bytes, art where the status line goes.
  std::string busy;
  for (int row = 0; row < 25; ++row) {
    for (int col = 0; col < 79; ++col)
      busy += "\x1b[" + std::to_string(30 + (row + col) % 8) + "m" + char('A' + col % 26);
    busy += "\r\n";
  }
  dir.write("issue/screens/intro.ans", busy);
  expected.push_back({"screens/intro.ans", 0, "too large for its 940-byte screen: cut rows"});
  {
    std::string status = "\x1b[1;33mLAMPLIGHT status\r\n";
    for (int row = 2; row <= 23; ++row) status += "\r\n";
    status += "a status of its own\r\n";
    dir.write("issue/screens/status.ans", status);
    expected.push_back({"screens/status.ans", 0, "the art reaches row 24"});
  }
  // Articles: too wide, UTF-8, a lone LF, one nobody opens, one missing.
  plant("articles/LART2.ART", "line 2 of LART2.ART", "line 2 of LART2.ART" + std::string(70, '='),
        "the line is 89 columns wide and the viewer's frame holds 74: cut 15");
  plant("articles/LART3.ART", "line 1 of LART3.ART", "caf\xC3\xA9 au lait", "the text is UTF-8");
  plant("articles/LART4.ART", "line 2 of LART4.ART\r\n", "line 2 of LART4.ART\n",
        "ends in LF alone");
  // An article one line longer than whole pages: PgDn jumps over a line on its way to the end.
  dir.write("issue/articles/LINT1.INT",
            dir.read("issue/articles/LINT1.INT") + "line 42 of LINT1.INT\r\n");
  expected.push_back({"articles/LINT1.INT", 43,
                      "jumps from line 28 to the last page and never "
                      "shows line 29: add 13 lines or cut 1"});
  dir.write("issue/articles/DRAFT.ART", "a draft\r\n");
  expected.push_back({"articles/DRAFT.ART", 0, "no entry of issue.txt opens it"});
  fs::remove(dir.file("issue/articles/LPAC2.REV"));
  expected.push_back({"articles/LPAC2.REV", 0, "is missing"});
  // Pictures: a PNG that is not one, a misspelt key of the described picture.
  dir.write("issue/pictures/intro.png", "\x89PNG\r\n\x1a\nnot really");
  expected.push_back({"pictures/intro.png", 0, "save it again"});
  plant("pictures/members.txt", "heading the two", "haeding the two",
        "'haeding' is not a key of the members picture");
  // The members of the unpacker and the song.
  plant("fonts.txt", "2 Fixed16", "2 Fixd16", "the face Fixd16 needs");
  plant("fonts.txt", "3 TerminusBold16        ", "3 x11/nosuchface8x16   ",
        "the face x11/nosuchface8x16 needs /usr/share/fonts/X11/misc/nosuchface8x16.pcf.gz");
  plant("velkzine.saver", "frame-ms 50", "frame-ms fifty", "");
  plant("music/lamplight.score", "  16 | E-4", "  16 | H-4", "");

  CheckRun run = Check(dir, "'" + dir.file("issue") + "'");
  EXPECT_EQ(run.code, 1);
  for (const Expected& e : expected) {
    std::string place = dir.file("issue/" + e.file) + (e.line ? ":" + std::to_string(e.line) : "");
    size_t at = run.out.find(place + ": ");
    EXPECT_NE(at, std::string::npos) << place << " is not reported:\n" << run.out;
    if (at == std::string::npos) continue;
    std::string line = run.out.substr(at, run.out.find('\n', at) - at);
    EXPECT_NE(line.find(e.says), std::string::npos) << line;
  }
  EXPECT_NE(run.out.find("velk-check: "), std::string::npos);
}

// An issue of its own shape: fewer entries, a tall screen of its own name and height, and no
// tall screen the menus do not open.
TEST(VelkCheck, AnIssueOfItsOwnShapePasses) {
  TempDir dir;
  fs::copy(Fixture, dir.file("issue"), fs::copy_options::recursive);
  std::string text = dir.read("issue/issue.txt");
  size_t from = text.find("section top-art");
  text = text.substr(0, from) +
         "section top-art\n  tag \"-> Tall Art\"\n  title \"Tall Art \"\n"
         "entry\n  tag \"-> koi\"\n  title \"A koi of 40 rows \"\n  opens koi rows 40\n"
         "entry\n  tag \"-> request\"\n  title \"The request \"\n  opens request\n";
  dir.write("issue/issue.txt", text);
  for (const char* tall : {"tall1", "tall2", "tall3", "tall4"})
    fs::remove(dir.file(std::string("issue/screens/") + tall + ".ans"));
  std::string koi;
  for (int row = 1; row <= 40; ++row) koi += "koi row " + std::to_string(row) + "\r\n";
  dir.write("issue/screens/koi.ans", koi);
  CheckRun run = Check(dir, "'" + dir.file("issue") + "'");
  EXPECT_EQ(run.code, 0) << run.out;
  EXPECT_EQ(run.out, "");
  // A tall screen's file that no entry opens is no screen of the issue.
  dir.write("issue/screens/tall1.ans", "left over\r\n");
  run = Check(dir, "'" + dir.file("issue") + "'");
  EXPECT_EQ(run.code, 0) << run.out;
  EXPECT_NE(run.out.find("tall1.ans: warning: is no screen of the issue"), std::string::npos)
      << run.out;
}

// The pictures, fonts and saver travel in the data file's tail of 111,675 bytes: pictures that
// would not fit are a fault of the folder, before the build's packing step fails.
// An editor's swap, backup and autosave files beside an article being written are not taken for
// stray articles, which would stop the build while the article is open.
TEST(VelkCheck, AnEditorsFilesBesideTheArticlesAreLeftAlone) {
  TempDir dir;
  fs::copy(Fixture, dir.file("issue"), fs::copy_options::recursive);
  for (const char* name : {".LINT1.INT.swp", "LINT1.INT~", "#LINT1.INT#"})
    dir.write(std::string("issue/articles/") + name, "half an edit");
  CheckRun run = Check(dir, "'" + dir.file("issue") + "'");
  EXPECT_EQ(run.code, 0) << run.out;
  EXPECT_EQ(run.out, "");
}

TEST(VelkCheck, PicturesTooBigForTheUnpackerAreReported) {
  TempDir dir;
  fs::copy(Fixture, dir.file("issue"), fs::copy_options::recursive);
  fs::remove(dir.file("issue/pictures/members.txt"));
  pc::Frame noise;
  noise.width = 640;
  noise.height = 480;
  uint32_t seed = 1;
  // 256 colours in random order: nothing to reduce, nothing to compress.
  for (int i = 0; i < 640 * 480; ++i) {
    seed = seed * 1664525u + 1013904223u;
    uint8_t v = static_cast<uint8_t>(seed >> 24);
    noise.rgb.insert(noise.rgb.end(),
                     {v, static_cast<uint8_t>(v ^ 0x5A), static_cast<uint8_t>(~v)});
  }
  std::string error;
  ASSERT_TRUE(frontends::WritePng(dir.file("issue/pictures/members.png"), noise, error)) << error;
  CheckRun run = Check(dir, "'" + dir.file("issue") + "'");
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.out.find(dir.file("issue/pictures") + ": "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("make the pictures simpler"), std::string::npos) << run.out;
}
