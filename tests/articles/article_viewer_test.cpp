// The article viewer, driven by keys under a front end that notes what the reader sees.
#include "magazine/articles/article_viewer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "magazine/articles/article_action.h"
#include "magazine/articles/article_store.h"
#include "magazine/navigation/global_keys.h"
#include "magazine/navigation/main_menu.h"
#include "magazine/screen/console.h"
#include "magazine/screen/palette.h"
#include "magazine/screen/screen_slots.h"
#include "pc/machine.h"
#include "runtime/run_error.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

// One step of a walk: `ms` after the previous key, press `key` (a BIOS key word).
struct Step {
  uint16_t key;
  uint64_t ms = 0;
};

constexpr uint16_t Esc = 0x011B, Enter = 0x1C0D, Down = 0x5000, PgDn = 0x5100, PgUp = 0x4900,
                   Home = 0x4700, End = 0x4F00, F1 = 0x3B00;
uint16_t Char(char c) {
  return static_cast<uint8_t>(c);
}

// Feeds the steps whenever the program waits for a key (or polls in vain), and notes the screen
// just before each key goes in, and palette entry 1 and the lights on every frame.
class WalkFrontEnd : public pc::FrontEnd {
 public:
  explicit WalkFrontEnd(std::vector<Step> steps) : steps_(std::move(steps)) {}
  void pump(pc::Board& m, pc::WaitKind why, uint64_t deadlineUs) override {
    if (why == pc::WaitKind::Retrace && deadlineUs != lastRetraceUs_) {
      lastRetraceUs_ = deadlineUs;
      blue.push_back(m.dac.entries[1][2]);
      redGreen.push_back(m.dac.entries[1][0] << 8 | m.dac.entries[1][1]);
      leds.push_back(m.keyboard.leds);
    }
    if (lastKeyUs_ == UINT64_MAX) lastKeyUs_ = m.nowUs();
    bool idle = m.keyboard.empty() && (why == pc::WaitKind::Key || m.keyboard.polledEmpty);
    if (idle && next_ < steps_.size()) {
      uint64_t due = lastKeyUs_ + steps_[next_].ms * 1000;
      if (m.nowUs() >= due) {
        screens.emplace_back(m.video.page(), m.video.page() + pc::kPageBytes);
        m.keyboard.pushWord(steps_[next_++].key);
        lastKeyUs_ = m.nowUs();
        return;
      }
      m.clock.sleepUntil(why == pc::WaitKind::Key ? due : std::min(due, deadlineUs));
      return;
    }
    if (why == pc::WaitKind::Key) {
      m.requestClose();
      return;
    }
    m.clock.sleepUntil(deadlineUs);
  }
  std::vector<std::string> screens;  // before each step's key
  std::vector<uint8_t> blue, leds;
  std::vector<int> redGreen;

 private:
  std::vector<Step> steps_;
  size_t next_ = 0;
  uint64_t lastKeyUs_ = UINT64_MAX;  // the walk's start until the first key
  uint64_t lastRetraceUs_ = 0;
};

std::string ScreenRow(const std::string& screen, int row) {
  std::string s;
  for (int c = 0; c < 80; ++c) s += screen[static_cast<size_t>(((row - 1) * 80 + c) * 2)];
  return s;
}
uint8_t ScreenAttr(const std::string& screen, int column, int row) {
  return static_cast<uint8_t>(screen[static_cast<size_t>(((row - 1) * 80 + column - 1) * 2 + 1)]);
}
// The number of the article line on the first text row ("L001 ..." lines).
int TopLine(const std::string& screen) {
  return std::stoi(ScreenRow(screen, 10).substr(3, 3));
}
std::string Indicator(const std::string& screen) {
  std::string row = ScreenRow(screen, 7);
  return row.substr(51, row.find(']', 51) - 50);
}
int ThumbRow(const std::string& screen) {
  int found = 0;
  for (int row = 13; row <= 19; ++row) {
    EXPECT_EQ(static_cast<uint8_t>(ScreenRow(screen, row)[78]), 0xB2);
    if (ScreenAttr(screen, 79, row) == 0x03)
      found = row;
    else
      EXPECT_EQ(ScreenAttr(screen, 79, row), 0x30) << row;
  }
  return found;
}

std::string Article(const std::string& name, int lines) {
  std::string s = name + "\r\n" + std::to_string(lines) + "\r\n";
  for (int i = 1; i <= lines; ++i) {
    char line[32];
    std::snprintf(line, sizeof line, "L%03d of the article", i);
    s += std::string(line) + "\r\n";
  }
  return s;
}

class ArticleViewerTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    machine->dos.setDirectory(dir.path());
    dir.write("~TEMP.DA~", Article("LONG.ART", 100) + Article("SHORT.ART", 10) +
                               Article("MID.ART", 20) + Article("FIFTY.ART", 56) +
                               "COLOUR.ART\r\n20\r\n\x1B[44mX\r\nY\r\n" + Article("END.ART", 1) +
                               std::string(64, '\x1A'));
  }

  // Opens `segment` from a sub-menu screen, walks `steps` and leaves.
  WalkFrontEnd Walk(const char* segment, std::vector<Step> steps, const char* title = "A Title") {
    WalkFrontEnd fe(std::move(steps));
    machine->setFrontEnd(&fe);
    formats::ArticleFields entry{segment, title, "Author", "N/A"};
    try {
      RunArticleAction(entry, 15, HandleGlobalKey);
    } catch (const pc::CloseRequest&) {
      ADD_FAILURE() << "the walk ran out of keys inside the viewer";
    }
    machine->setFrontEnd(nullptr);
    return fe;
  }

  TempDir dir;
};

TEST_F(ArticleViewerTest, PageKeysOnALongArticleVisitTheLinesOfEachPage) {
  std::vector<Step> steps;
  for (int i = 0; i < 7; ++i) steps.push_back({PgDn});
  for (int i = 0; i < 6; ++i) steps.push_back({PgUp});
  steps.push_back({End});
  steps.push_back({Down});
  steps.push_back({Home});
  steps.push_back({Esc});
  auto fe = Walk("LONG.ART", steps);
  std::vector<int> tops;
  for (const auto& s : fe.screens) tops.push_back(TopLine(s));
  // Before each key: six PgDn, one more that does nothing, six PgUp, End, Down there, Home.
  EXPECT_EQ(tops, (std::vector<int>{1, 15, 29, 43, 57, 71, 87, 87, 73, 59, 45, 31, 17, 1, 87, 87,
                                    1}));  // End, Down there, Home
  EXPECT_EQ(Indicator(fe.screens[0]), "[15/101]");
  EXPECT_EQ(Indicator(fe.screens[6]), "[101/101]");
  EXPECT_EQ(ScreenRow(fe.screens[6], 23).substr(2, 4), "L100");
}

TEST_F(ArticleViewerTest, APageKeyMovesFourteenWhileAFullPageStaysBeforeTheEnd) {
  // 56 lines: from line 15 a move to 29 leaves exactly one more full page, so it is taken.
  auto fe = Walk("FIFTY.ART", {{PgDn}, {PgDn}, {PgDn}, {PgUp}, {PgUp}, {Esc}});
  std::vector<int> tops;
  for (const auto& s : fe.screens) tops.push_back(TopLine(s));
  EXPECT_EQ(tops, (std::vector<int>{1, 15, 29, 43, 29, 15}));
}

TEST_F(ArticleViewerTest, TheLetterKeysActAsTheKeysWithTheirCodes) {
  struct Case {
    std::vector<uint16_t> before;
    char letter;
    int top;
  } cases[] = {
      {{}, 'p', 2},    {{}, 'P', 2},    {{End}, 'h', 86}, {{End}, 'H', 86},
      {{}, 'q', 15},   {{}, 'Q', 15},   {{End}, 'i', 73}, {{End}, 'I', 73},
      {{End}, 'g', 1}, {{End}, 'G', 1}, {{}, 'o', 87},    {{}, 'O', 87},
  };
  for (const auto& c : cases) {
    std::vector<Step> steps;
    for (uint16_t k : c.before) steps.push_back({k});
    steps.push_back({Char(c.letter)});
    steps.push_back({Esc});
    auto fe = Walk("LONG.ART", steps);
    EXPECT_EQ(TopLine(fe.screens.back()), c.top) << c.letter;
  }
}

TEST_F(ArticleViewerTest, TheThumbFollowsTheLastLineShown) {
  struct Case {
    std::vector<uint16_t> keys;
    int thumb;
  } cases[] = {
      {{}, 13},                  // 15 of 101
      {{PgDn, PgDn, PgDn}, 15},  // 57 of 101
      {{End}, 19},               // 101 of 101
  };
  for (const auto& c : cases) {
    std::vector<Step> steps;
    for (uint16_t k : c.keys) steps.push_back({k});
    steps.push_back({Esc});
    auto fe = Walk("LONG.ART", steps);
    EXPECT_EQ(ThumbRow(fe.screens.back()), c.thumb);
  }
}

TEST_F(ArticleViewerTest, AShortArticleAnswersOnlyEscAndEnter) {
  for (uint16_t leave : {Esc, Enter}) {
    auto fe = Walk("SHORT.ART", {{Down}, {F1}, {End}, {Char('q')}, {Char(';')}, {leave}});
    ASSERT_EQ(fe.screens.size(), 6u);
    for (size_t i = 1; i < fe.screens.size(); ++i) EXPECT_EQ(fe.screens[i], fe.screens[0]) << i;
    EXPECT_EQ(Indicator(fe.screens[0]), "[15/15]");
    EXPECT_EQ(ThumbRow(fe.screens[0]), 19);
    // Lines above the count show as blank rows.
    EXPECT_EQ(ScreenRow(fe.screens[0], 19).substr(2, 4), "L010");
    EXPECT_EQ(ScreenRow(fe.screens[0], 20).substr(2, 74), std::string(74, ' '));
  }
}

TEST_F(ArticleViewerTest, TheQuickHelpComesAndGoesWithTheArticleUnchanged) {
  for (uint16_t help : {F1, Char(';')}) {
    auto fe = Walk("LONG.ART", {{PgDn}, {help}, {Enter, 1000}, {PgDn}, {Esc}});
    ASSERT_EQ(fe.screens.size(), 5u);
    // While the help is up the prompt waits on row 20 over the help screen.
    EXPECT_NE(fe.screens[2], fe.screens[1]);
    EXPECT_NE(ScreenRow(fe.screens[2], 20).find("ress"), std::string::npos);
    // Enter closes the help only: the page is as it was, and the viewer goes on.
    EXPECT_EQ(fe.screens[3], fe.screens[1]);
    EXPECT_EQ(TopLine(fe.screens[4]), 29);
  }
}

TEST_F(ArticleViewerTest, LeavingGivesTheSubMenuScreenAndPaletteEntryOneBack) {
  WriteText("the sub-menu's screen");
  MoveCursor(1, 14);
  std::string before(machine->video.page(), machine->video.page() + pc::kPageBytes);
  const DacColour colour = ReadDacEntry(1);
  auto fe = Walk("LONG.ART", {{PgDn, 40}, {Esc, 100}});
  EXPECT_EQ(std::string(machine->video.page(), machine->video.page() + pc::kPageBytes), before);
  EXPECT_FALSE(ScreenSlotUsed(1));
  EXPECT_EQ(MenuRow, 15);
  const DacColour after = ReadDacEntry(1);
  EXPECT_EQ(after.red, colour.red);
  EXPECT_EQ(after.green, colour.green);
  EXPECT_EQ(after.blue, colour.blue);
  EXPECT_EQ(LeaveFlag, 0);
  EXPECT_EQ(LineBuffer[0], " ");
}

TEST_F(ArticleViewerTest, EntryOneGlowsOneStepAFrameAndTheLightsCycle) {
  const DacColour colour = ReadDacEntry(1);
  auto fe = Walk("SHORT.ART", {{Esc, 4500}});
  ASSERT_GE(fe.blue.size(), 300u);
  uint8_t lowest = 63, highest = 0;
  for (size_t i = 1; i < fe.blue.size(); ++i) {
    int step = fe.blue[i] - fe.blue[i - 1];
    ASSERT_TRUE(step == 1 || step == -1) << "frame " << i;
    lowest = std::min(lowest, fe.blue[i]);
    highest = std::max(highest, fe.blue[i]);
  }
  EXPECT_EQ(lowest, 0);
  EXPECT_EQ(highest, 63);
  // A full dark-bright-dark cycle takes 126 frames.
  for (size_t i = 1; i + 126 < fe.blue.size(); ++i) ASSERT_EQ(fe.blue[i], fe.blue[i + 126]) << i;
  for (int rg : fe.redGreen) ASSERT_EQ(rg, colour.red << 8 | colour.green);
  // Scroll Lock, Num Lock, Caps Lock, over and over.
  const uint8_t cycle[3] = {1, 2, 4};
  for (size_t i = 0; i < 9; ++i) EXPECT_EQ(fe.leds[i], cycle[i % 3]) << i;
}

TEST_F(ArticleViewerTest, ASecondOpeningGlowsOnInTheDirectionTheFirstStopped) {
  const uint8_t start = ReadDacEntry(1).blue;
  auto first = Walk("SHORT.ART", {{Esc, 100}});
  ASSERT_GE(first.blue.size(), 2u);
  EXPECT_EQ(first.blue[1], start + 1);  // rising at first
  // Past the top of the glow: falling when it is left.
  (void)Walk("SHORT.ART", {{Esc, static_cast<uint64_t>(63 - start + 10) * 1000 / 70}});
  auto third = Walk("SHORT.ART", {{Esc, 100}});
  ASSERT_GE(third.blue.size(), 2u);
  EXPECT_EQ(third.blue[1], start - 1);
}

TEST_F(ArticleViewerTest, ALineEndingOnABackgroundColourLeavesItOnTheNextRowsBlanking) {
  auto fe = Walk("COLOUR.ART", {{Esc}});
  const std::string& s = fe.screens[0];
  EXPECT_EQ(ScreenRow(s, 10)[2], 'X');
  EXPECT_EQ(ScreenAttr(s, 40, 10), 0x03);  // blanked before the line set its colour
  EXPECT_EQ(ScreenAttr(s, 3, 11), 0x13);
  EXPECT_EQ(ScreenAttr(s, 40, 11), 0x13);
  EXPECT_EQ(ScreenAttr(s, 40, 12), 0x13);
}

TEST_F(ArticleViewerTest, TheHeaderShowsTheFieldsAndALongTitleRunsOn) {
  const std::string title(35, 'T');
  auto fe = Walk("MID.ART", {{Esc}}, title.c_str());
  const std::string& s = fe.screens[0];
  EXPECT_EQ(ScreenRow(s, 4).substr(50, 30), std::string(30, 'T'));
  EXPECT_EQ(ScreenAttr(s, 51, 4), 0x09);
  EXPECT_EQ(ScreenRow(s, 5).substr(0, 5), std::string(5, 'T'));
  EXPECT_EQ(ScreenRow(s, 5).substr(51, 6), "Author");
  EXPECT_EQ(ScreenRow(s, 6).substr(53, 3), "N/A");
  // An article of 20 lines starts at the text area's column like a long one.
  EXPECT_EQ(ScreenRow(s, 10).substr(2, 4), "L001");
  EXPECT_EQ(Indicator(s), "[15/21]");
}

}  // namespace
