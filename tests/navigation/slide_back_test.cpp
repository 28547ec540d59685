#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/magazine_machine.h"
#include "tests/navigation/menu_session.h"

namespace {

// After a screen, picture or tall piece, the menu screen comes back: rising from the bottom
// edge a row every 50 ms, or from the left edge at once.
TEST(SlideBack, EachEntryBringsTheMenuBackWithItsOwnEffect) {
  struct Case {
    const char* entry;
    const char* keys;  // from the main menu to the entry, which Enter then opens and leaves
    bool fromBottom;
  };
  const Case cases[] = {
      {"notes", "enter", false},
      {"members", "enter down", true},
      {"contact", "enter down down", false},
      {"greetings", "enter down down down", true},
      {"tall 1", "down down down down enter", true},
      {"tall 2", "down down down down enter down", true},
      {"tall 3", "down down down down enter down down", true},
      {"request", "down down down down enter down down down", true},
      {"tall 4", "down down down down enter down down down down", true},
  };
  for (const Case& c : cases) {
    TempDir dir;
    navtest::LayOutIssue(dir);
    std::vector<uint16_t> keys = navtest::Keys(std::string(c.keys) + " enter enter");
    size_t typed = 0;
    bool inMenus = false;
    navtest::Page menu;
    std::vector<navtest::Page> slide;  // the page at each 50 ms pause after the last key
    bool back = false;
    navtest::KeyFeeder feeder([&](pc::Board&, const navtest::Page& page) {
      if (!inMenus && !navtest::ShowsStatusLine(page)) return navtest::Keys("enter");
      inMenus = true;
      if (typed == keys.size() - 2) menu = page;  // the entry highlighted, not yet opened
      if (typed == keys.size()) {
        back = true;
        return std::vector<uint16_t>{};
      }
      return std::vector<uint16_t>{keys[typed++]};
    });
    feeder.onWait = [&](pc::Board& m, pc::WaitKind why, uint64_t deadlineUs) {
      if (typed == keys.size() && !back && why == pc::WaitKind::Delay &&
          deadlineUs - m.nowUs() == 50000)
        slide.push_back(navtest::CapturePage(m));
    };
    MagazineMachine machine(dir.path());
    machine.setFrontEnd(&feeder);
    RunProgram(machine, {});
    machine.setFrontEnd(nullptr);

    ASSERT_EQ(typed, keys.size()) << c.entry;
    if (c.fromBottom) {
      // 25 steps of 50 ms; after the first the menu's top row stands on the bottom row, after
      // the last the whole menu screen is back.
      ASSERT_GE(slide.size(), 25u) << c.entry;
      const navtest::Page& first = slide[slide.size() - 25];
      EXPECT_EQ(first.row(25), menu.row(1)) << c.entry;
      EXPECT_EQ(first.attrs[24], menu.attrs[0]) << c.entry;
      EXPECT_TRUE(slide.back().sameRows(menu, 1, 24)) << c.entry;
    } else {
      EXPECT_TRUE(slide.empty()) << c.entry << ": at once";
    }
  }
}

}  // namespace
