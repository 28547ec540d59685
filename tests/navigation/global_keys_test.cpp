#include "magazine/navigation/global_keys.h"

#include <gtest/gtest.h>

#include "magazine/navigation/font_keys.h"
#include "magazine/navigation/main_menu.h"
#include "magazine/screen/console.h"
#include "magazine/screen/screen_slots.h"
#include "tests/navigation/screen_capture.h"
#include "tests/support/machine_fixture.h"

namespace {

class GlobalKeysTest : public MachineTest {
 protected:
  // A recognisable caller's screen with the cursor somewhere in it.
  void DrawCallerScreen() {
    for (int r = 0; r < 25; ++r)
      for (int c = 0; c < 80; ++c) {
        machine->video.charAt(c, r) = static_cast<uint8_t>('a' + (r * 3 + c) % 26);
        machine->video.attrAt(c, r) = static_cast<uint8_t>(r + 1);
      }
    MoveCursor(56, 15);
  }
};

TEST_F(GlobalKeysTest, KeysWithoutAnActionLeaveEverythingAlone) {
  // Esc, the arrows' scan codes, letters and the values the help and the saver leave behind.
  const uint8_t values[] = {27, 72, 80, 75, 77, 'A', 'K', ' ', 13, 0, '7', '9', 30, 32, 58, 60};
  for (uint8_t v : values) {
    DrawCallerScreen();
    navtest::Page before = navtest::CapturePage(*machine);
    CurrentFont = '5';
    LastKey = v;
    navtest::KeyFeeder feeder = navtest::KeyFeeder::Typing("enter");
    machine->setFrontEnd(&feeder);
    HandleGlobalKey();
    machine->setFrontEnd(nullptr);
    EXPECT_TRUE(feeder.pages.empty()) << int(v) << ": no key read";
    EXPECT_EQ(LastKey, v);
    EXPECT_EQ(CurrentFont, '5');
    navtest::Page after = navtest::CapturePage(*machine);
    EXPECT_TRUE(after.sameRows(before, 1, 25)) << int(v);
    EXPECT_EQ(after.cursorRow, 15);
  }
}

TEST_F(GlobalKeysTest, HelpWaitsForEnterOrEscThenSlidesTheCallerBackAndLeavesASpace) {
  for (const char* close : {"enter", "esc"}) {
    DrawCallerScreen();
    navtest::Page before = navtest::CapturePage(*machine);
    LastKey = 59;
    navtest::KeyFeeder feeder = navtest::KeyFeeder::Typing(std::string("x down 1 ") + close);
    machine->setFrontEnd(&feeder);
    HandleGlobalKey();
    machine->setFrontEnd(nullptr);
    // Only Enter or Esc closed it; the keys before were dropped.
    EXPECT_EQ(feeder.pages.size(), 4u) << close;
    EXPECT_FALSE(machine->closing());
    // The help on a cleared page, waiting on row 20.
    const navtest::Page& help = feeder.pages.back();
    EXPECT_FALSE(help.sameRows(before, 1, 25));
    EXPECT_EQ(help.cursorRow, 20);
    EXPECT_EQ(help.at(1, 25, 80), std::string(80, ' '));
    // The caller's screen and cursor are back; the caller's loop sees a space.
    navtest::Page after = navtest::CapturePage(*machine);
    EXPECT_TRUE(after.sameRows(before, 1, 25)) << close;
    EXPECT_EQ(after.cursorColumn, 56);
    EXPECT_EQ(after.cursorRow, 15);
    EXPECT_EQ(LastKey, ' ');
    EXPECT_TRUE(ScreenSlotUsed(2));
  }
}

}  // namespace
