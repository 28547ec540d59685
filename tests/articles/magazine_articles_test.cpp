// Articles in the whole magazine: the issue's own data file holds every catalogued segment, and a
// reader's walk from the main menu into an article, through its pages and the quick help, and
// out again; and how a missing working file or segment ends the run.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/magazine_machine.h"
#include "frontends/common/final_screen.h"
#include "frontends/headless/headless_front_end.h"
#include "magazine/articles/article_store.h"
#include "magazine/issue/issue_settings.h"
#include "magazine/screen/console.h"
#include "magazine/shell/lifecycle.h"
#include "magazine/shell/scrambler.h"
#include "pc/machine.h"
#include "runtime/binding.h"
#include "runtime/run_error.h"
#include "tests/support/magazine_run.h"
#include "tests/support/temp_dir.h"
#include "tests/support/this_issue.h"

namespace {

constexpr size_t UnpackerBytes = 111675;

// The data file the build made for this issue, beside the program that was built with it.
std::string BuiltDataFile() {
  auto path =
      std::filesystem::path(VELK_BINARY).parent_path().parent_path() / "issue" / "VELK-TWO.DAT";
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Transform(std::string bytes, bool encode) {
  for (size_t at = 0; at < bytes.size(); at += 8192) {
    auto n = static_cast<int16_t>(std::min<size_t>(8192, bytes.size() - at));
    auto* p = reinterpret_cast<uint8_t*>(bytes.data() + at);
    encode ? EncodeBlock(ScrambleKey(), n, p, p) : DecodeBlock(ScrambleKey(), n, p, p);
  }
  return bytes;
}

std::string Segment(const std::string& name, int lines) {
  std::string s = name + "\r\n" + std::to_string(lines) + "\r\n";
  for (int i = 1; i <= lines; ++i) {
    char line[40];
    std::snprintf(line, sizeof line, "\x1B[1;34mL%03d\x1B[0;36m of the walk", i);
    s += std::string(line) + "\r\n";
  }
  return s;
}

// A data file for a walk: the given text part with the issue's own unpacker as its tail.
std::string WalkDataFile(const std::string& textPart) {
  std::string plain = Transform(BuiltDataFile(), false);
  EXPECT_GT(plain.size(), UnpackerBytes);
  return Transform(textPart + plain.substr(plain.size() - UnpackerBytes), true);
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// From a snapshot's JSON: the first number of the line indicator, or -1 without one.
int IndicatorLine(const std::string& json) {
  size_t at = json.find("line #: [");
  return at == std::string::npos ? -1 : std::stoi(json.substr(at + 9));
}

// From a snapshot's JSON: the three components of palette entry 1.
std::string PaletteEntryOne(const std::string& json) {
  size_t at = json.find("\"palette\": [");
  if (at == std::string::npos) return "";
  std::istringstream in(json.substr(at + 12));
  std::string r, g, b;
  std::getline(in, r, ',');
  std::getline(in, r, ',');
  std::getline(in, r, ',');
  std::getline(in, r, ',');
  std::getline(in, g, ',');
  std::getline(in, b, ',');
  return r + "," + g + "," + b;
}

// To the articles sub-menu from the program's start: past the intro picture and the intro screen.
const std::string ToArticles =
    "wait:3000 enter wait:3000 enter wait:3000 down down down enter wait:1000 ";

TEST(IssueDataFile, HoldsEveryCatalogueSegmentUnderItsExactName) {
  const std::string plain = Transform(BuiltDataFile(), false);
  ASSERT_GT(plain.size(), UnpackerBytes) << "the build makes issue/VELK-TWO.DAT";
  TempDir dir;
  dir.write("~TEMP.DA~", plain);
  MagazineMachine machine(dir.path());
  runtime::BindMachine(&machine);
  ResetProgramState();
  StartConsole();
  const std::vector<const formats::ArticleFields*> entries = IssueArticles();
  ASSERT_EQ(entries.size(), 20u);
  for (const formats::ArticleFields* e : entries) {
    BlankLineBuffer();
    int16_t count = 0;
    ASSERT_NO_THROW(count = LoadDataSegment(e->segment)) << e->segment;
    EXPECT_GT(count, 14) << e->segment;
    // In another letter case the name is not found.
    std::string lower = e->segment;
    for (char& c : lower)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    bool halted = false;
    try {
      LoadDataSegment(lower);
    } catch (const ProgramHalt& halt) {
      halted = halt.code == 0;
    }
    EXPECT_TRUE(halted) << lower;
  }
}

TEST(ArticleWalk, PagesThroughALongArticleAndTheQuickHelpAndComesBack) {
  TempDir dir;
  dir.write("VELK-TWO.DAT",
            WalkDataFile(Segment("ANSITUT.ART", 100) + Segment("GRAKBLAB.ART", 10)));
  std::string script = ToArticles + "snap:menu enter wait:1500 snap:p0 ";
  for (int i = 1; i <= 6; ++i) script += "pgdn snap:down" + std::to_string(i) + " ";
  for (int i = 1; i <= 6; ++i) script += "pgup snap:up" + std::to_string(i) + " ";
  script += "f1 wait:1500 snap:help enter wait:500 snap:back esc wait:1500 snap:left ";
  script += "down enter wait:1500 snap:short esc wait:1500 esc wait:1000 esc wait:1000 enter";
  MagazineRun run = RunMagazine(dir.path(), script);
  ASSERT_EQ(run.scriptError, "");
  EXPECT_EQ(run.exitCode, 0);
  auto snap = [&](const std::string& name) { return ReadText(dir.file(name + ".json")); };

  EXPECT_EQ(IndicatorLine(snap("p0")), 15);
  std::vector<int> down, up;
  for (int i = 1; i <= 6; ++i) down.push_back(IndicatorLine(snap("down" + std::to_string(i))) - 14);
  for (int i = 1; i <= 6; ++i) up.push_back(IndicatorLine(snap("up" + std::to_string(i))) - 14);
  EXPECT_EQ(down, (std::vector<int>{15, 29, 43, 57, 71, 87}));
  EXPECT_EQ(up, (std::vector<int>{73, 59, 45, 31, 17, 1}));

  // The quick help replaces the article and goes again, leaving the page as it was.
  EXPECT_EQ(IndicatorLine(snap("help")), -1);
  EXPECT_NE(snap("help").find("ress"), std::string::npos);
  EXPECT_EQ(IndicatorLine(snap("back")), 15);

  // Back in the sub-menu with palette entry 1 as it was before the glow.
  EXPECT_EQ(IndicatorLine(snap("left")), -1);
  ASSERT_NE(PaletteEntryOne(snap("menu")), "");
  EXPECT_EQ(PaletteEntryOne(snap("left")), PaletteEntryOne(snap("menu")));
  EXPECT_EQ(IndicatorLine(snap("short")), 15);
  EXPECT_NE(snap("short").find("[15/15]"), std::string::npos);
}

// A headless run that keeps the screen of every long pause, and can take the working file away
// just before a given word of its key script.
class PausesAndRemoval : public pc::FrontEnd {
 public:
  PausesAndRemoval(std::vector<frontends::ScriptWord> words, std::string dir, size_t removeAt)
      : inner_(std::move(words), dir), dir_(std::move(dir)), removeAt_(removeAt) {}
  void pump(pc::Board& m, pc::WaitKind why, uint64_t deadlineUs) override {
    if (why == pc::WaitKind::Delay && deadlineUs - m.nowUs() >= 3000000 &&
        deadlineUs != lastLongDelay_) {
      lastLongDelay_ = deadlineUs;
      screens.push_back(frontends::FinalScreenText(m, false));
    }
    if (inner_.position() == removeAt_) std::filesystem::remove(dir_ + "/~TEMP.DA~");
    inner_.pump(m, why, deadlineUs);
  }
  std::vector<std::string> screens;

 private:
  frontends::HeadlessFrontEnd inner_;
  std::string dir_;
  size_t removeAt_;
  uint64_t lastLongDelay_ = 0;
};

struct EndCase {
  const char* what;
  std::string textPart;
  bool removeWorkingFile;
  const char* shown;  // during the long pause, or at the end
  bool shownAtTheEnd;
};

TEST(ArticleWalk, AMissingWorkingFileOrSegmentEndsTheRunWithItsTextAndCodeZero) {
  const EndCase cases[] = {
      {"segment missing", Segment("OTHER.ART", 20), false, "Data Segment not found!", false},
      {"working file gone", Segment("ANSITUT.ART", 20), true, "Data not found: ~TEMP.DA", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    dir.write("VELK-TWO.DAT", WalkDataFile(c.textPart));
    std::string error;
    auto words = frontends::ParseKeyScript(ToArticles + "enter wait:10000", error);
    ASSERT_TRUE(words) << error;
    const size_t lastEnter = words->size() - 2;
    MagazineMachine machine(dir.path());
    PausesAndRemoval fe(std::move(*words), dir.path(), c.removeWorkingFile ? lastEnter : SIZE_MAX);
    machine.setFrontEnd(&fe);
    int code = RunProgram(machine, {});
    machine.setFrontEnd(nullptr);
    EXPECT_EQ(code, 0);
    const std::string end = frontends::FinalScreenText(machine, false);
    if (c.shownAtTheEnd) {
      EXPECT_NE(end.find(c.shown), std::string::npos) << end;
    } else {
      ASSERT_EQ(fe.screens.size(), 1u);
      EXPECT_EQ(fe.screens[0].rfind(c.shown, 0), 0u) << fe.screens[0];
      EXPECT_EQ(end, "");  // then text mode 3 again, on a cleared screen
    }
    // The run ended at once: no cleanup removed the unpacked files.
    EXPECT_TRUE(dir.exists("font1.exe"));
    EXPECT_EQ(dir.exists("~TEMP.DA~"), !c.removeWorkingFile);
  }
}

}  // namespace
