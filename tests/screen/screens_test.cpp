/*
 * Shows the magazine's full-page screens on the test machine and compares video memory with the
 * stored screens. Raw screens are compared byte for byte with their source, while crunched ones
 * are first decoded onto a cleared page to get the expected picture. Timed screens run under a
 * scripted front end, whose wait callback catches the page between steps. A page is 25 rows of 160
 * bytes, a character and an attribute for each cell.
 */
#include "magazine/screen/screens.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "formats/crunched/crunched_screen.h"
#include "magazine/issue/screens.h"
#include "magazine/screen/key_input.h"
#include "magazine/screen/screen_slots.h"
#include "tests/screen/scripted_front_end.h"
#include "tests/support/machine_fixture.h"

namespace {
struct ScreensTest : MachineTest {
  std::vector<uint8_t> Page() const {
    return std::vector<uint8_t>(machine->video.page(), machine->video.page() + 4000);
  }
  // What a crunched screen shows drawn onto a page cleared in the current attribute.
  std::vector<uint8_t> Decoded(const uint8_t* screen, uint16_t size) {
    // Cells the decoder skips keep what the page held, so it is cleared before decoding. The
    // second clear takes the picture away again, so a later slide has to bring it back itself.
    ClearScreen();
    DecodeCrunchedScreen(screen, size, machine->video.page());
    std::vector<uint8_t> page = Page();
    ClearScreen();
    return page;
  }
};
}  // namespace

TEST_F(ScreensTest, RawScreensTakeThePromptOnTheirRow) {
  struct Case {
    void (*show)();
    const uint8_t* screen;
    int promptRow;
  } cases[] = {{ShowNotesScreen, NotesScreen(), 25},
               {ShowContactScreen, ContactScreen(), 24},
               {ShowGreetingsScreen, GreetingsScreen(), 24}};
  for (const auto& c : cases) {
    // Key times are absolute and the clock runs on between cases, so each is set from the present
    // time. 150 ms falls in the prompt's first pause, so one frame is drawn before the return.
    ScriptedFrontEnd fe({EnterAt(machine->nowUs() / 1000 + 150)});
    machine->setFrontEnd(&fe);
    // A place away from the prompt, so the row checked below must come from the screen's own code.
    MoveCursor(60, 3);
    c.show();
    machine->setFrontEnd(nullptr);
    EXPECT_EQ(CursorRow(), c.promptRow);
    for (int row = 1; row <= 25; ++row) {
      size_t at = static_cast<size_t>(row - 1) * 160;
      if (row != c.promptRow) {
        EXPECT_EQ(std::memcmp(machine->video.page() + at, c.screen + at, 160), 0) << row;
      } else {
        EXPECT_EQ(Row(row).substr(31, 15), "- press enter -");
        // 62 bytes are the 31 cells left of the prompt, which starts in column 32.
        EXPECT_EQ(std::memcmp(machine->video.page() + at, c.screen + at, 62), 0);
      }
    }
  }
}

TEST_F(ScreensTest, IntroRisesFromTheBottomThenPauses) {
  std::vector<uint8_t> intro = Decoded(IntroScreen(), kIntroScreenSize);
  ScriptedFrontEnd fe({});
  std::vector<std::vector<uint8_t>> steps;
  // Only the slide waits 50 ms at a time; the closing 2 s pause is left out of the steps.
  fe.onWait = [&](pc::Board&, const NotedWait& w) {
    if (w.deadlineUs - w.startUs == 50000) steps.push_back(Page());
  };
  machine->setFrontEnd(&fe);
  uint64_t start = machine->nowUs();
  ShowIntroScreen();
  machine->setFrontEnd(nullptr);
  EXPECT_EQ(machine->nowUs() - start, (25 * 50 + 2000) * 1000u);
  ASSERT_EQ(steps.size(), 25u);
  for (size_t k = 1; k <= 25; ++k) {
    // Step k: the screen's top k rows on the bottom k rows, the rows above still clear.
    const auto& s = steps[k - 1];
    // Step 1 compares from byte 3840, the start of row 25, and step 25 from byte 0, the whole
    // page.
    EXPECT_EQ(std::memcmp(s.data() + 4000 - k * 160, intro.data(), k * 160), 0) << k;
    if (k < 25) {
      EXPECT_EQ(s[0], ' ') << k;
    }
  }
  EXPECT_EQ(Page(), intro);
  EXPECT_FALSE(ScreenSlotUsed(1));
}

// The slide is over after 1.25 s, so the clock can stand at exactly 5 s only if the call waited
// for the key. An 'x' would not end the Enter prompt, but it does end this wait.
TEST_F(ScreensTest, ClosingRisesThenWaitsForAnyKey) {
  std::vector<uint8_t> closing = Decoded(ClosingScreen(), kClosingScreenSize);
  ScriptedFrontEnd fe({{5000, 'x', 0x2D}});
  machine->setFrontEnd(&fe);
  ShowClosingScreen();
  machine->setFrontEnd(nullptr);
  EXPECT_EQ(machine->nowUs(), 5000000u);
  EXPECT_FALSE(KeyWaiting());
  EXPECT_EQ(Page(), closing);
  EXPECT_FALSE(ScreenSlotUsed(1));
}

TEST_F(ScreensTest, HelpLeavesTheRowsBelowItsFrame) {
  // Fills characters and attributes alike, so a cell drawn or cleared below row 16 would show up
  // as something other than 'x'.
  std::memset(machine->video.page(), 'x', 4000);
  MoveCursor(7, 9);
  SetTextAttribute(0x3A);
  DrawHelpScreen();
  for (int row = 17; row <= 25; ++row) EXPECT_EQ(Row(row), std::string(80, 'x')) << row;
  EXPECT_EQ(CursorColumn(), 7);
  EXPECT_EQ(CursorRow(), 9);
  EXPECT_EQ(TextAttribute(), 0x3A);
}
