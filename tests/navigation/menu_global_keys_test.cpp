/*
 * Runs the whole magazine on scripted keys and checks that font and screen saver keys pressed
 * inside a menu leave its screen and cursor as they were. Once the menus are reached, the feeder
 * records the page and CurrentFont at each wait before typing the next key, so index k in both
 * lists is the state after k keys. The checks read these records after the program has ended.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/magazine_machine.h"
#include "magazine/navigation/font_keys.h"
#include "magazine/navigation/global_keys.h"
#include "magazine/navigation/main_menu.h"
#include "magazine/navigation/sub_menu.h"
#include "tests/navigation/menu_check.h"
#include "tests/navigation/menu_session.h"

namespace {

// The fonts and the screen saver from inside a menu: each runs its companion program and the
// menu is back as it was, highlight included.
TEST(MenuGlobalKeys, FontsAndTheScreenSaverLeaveTheMenuAsItWas) {
  struct Step {
    const char* key;
    char font;  // CurrentFont afterwards
    bool menuShown;
  };
  // The key after each alt-s only dismisses the saver; if that enter reached the menu, it would
  // open the highlighted entry.
  const Step steps[] = {
      {"3", '3', true},
      {"alt-s", '3', false},  // the saver has the screen until a key
      {"x", '3', true},
      {"5", '0', true},
      {"alt-s", '0', false},
      {"enter", '0', true},
      // Alt+B, Alt+N and Alt+M arrive as the scan codes 48, 49 and 50: the digits 0, 1 and 2.
      {"alt-b", '5', true},
      {"alt-n", '1', true},
      {"alt-m", '2', true},
      {"6", '6', true},
      {"0", '5', true},
  };
  struct Menu {
    // Both scripts stop on the second entry, row 14, so a redraw that fell back to the first would
    // be noticed.
    const char* open;
    const MenuDefinition* menu;
  };
  for (const Menu& m :
       {Menu{"down", &MainMenu()}, Menu{"down down down enter down", &SectionMenu(3)}}) {
    SCOPED_TRACE(m.open);
    TempDir dir;
    navtest::LayOutIssue(dir);
    std::vector<uint16_t> keys = navtest::Keys(m.open);
    size_t opened = keys.size();
    for (const Step& s : steps) keys.push_back(navtest::Key(s.key));
    keys.push_back(navtest::Key("down"));
    std::vector<navtest::Page> pages;
    std::vector<char> fonts;
    size_t typed = 0;
    bool inMenus = false;
    navtest::KeyFeeder feeder([&](pc::Board&, const navtest::Page& page) {
      // The flag stays set once a menu has shown, so the saver's wait is recorded too and takes
      // its scripted key.
      if (!inMenus && !navtest::ShowsStatusLine(page)) return navtest::Keys("enter");
      inMenus = true;
      pages.push_back(page);
      fonts.push_back(CurrentFont);
      // The wait after the last key is recorded but gets no key, hence one page more than keys: 13
      // keys and 14 pages for the main menu.
      if (typed == keys.size()) return std::vector<uint16_t>{};
      return std::vector<uint16_t>{keys[typed++]};
    });
    MagazineMachine machine(dir.path());
    machine.setFrontEnd(&feeder);
    RunProgram(machine, {});
    machine.setFrontEnd(nullptr);

    ASSERT_EQ(pages.size(), keys.size() + 1);
    const navtest::Page& menu = pages[opened];
    navtest::ExpectMenuShown(menu, *m.menu, 14, "before");
    for (size_t i = 0; i < std::size(steps); ++i) {
      const navtest::Page& after = pages[opened + 1 + i];
      EXPECT_EQ(fonts[opened + 1 + i], steps[i].font) << "after " << steps[i].key;
      if (steps[i].menuShown) {
        EXPECT_TRUE(after.sameRows(menu, 1, 25)) << "after " << steps[i].key;
        EXPECT_EQ(after.cursorRow, menu.cursorRow) << "after " << steps[i].key;
      } else {
        EXPECT_FALSE(after.sameRows(menu, 1, 25)) << "during " << steps[i].key;
      }
    }
    navtest::ExpectMenuShown(pages.back(), *m.menu, 15, "down afterwards");
  }
}

}  // namespace
