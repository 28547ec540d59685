#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/magazine_machine.h"
#include "magazine/navigation/main_menu.h"
#include "magazine/navigation/sub_menu.h"
#include "tests/navigation/menu_check.h"
#include "tests/navigation/menu_session.h"

namespace {

using navtest::ExpectMenuShown;
using navtest::RunMenus;

struct MenuCase {
  const char* name;
  const char* open;  // keys from the main menu's first entry
  const MenuDefinition* menu;
};
// The menus as the current issue has them, asked for when a test runs.
std::vector<MenuCase> Menus() {
  return {
      {"main", "", &MainMenu()},
      {"introduction", "enter", &SectionMenu(0)},
      {"interviews", "down enter", &SectionMenu(1)},
      {"pack reviews", "down down enter", &SectionMenu(2)},
      {"articles", "down down down enter", &SectionMenu(3)},
      {"top art", "down down down down enter", &SectionMenu(4)},
  };
}

std::string Repeat(const std::string& key, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += key + " ";
  return s;
}

TEST(MenuKeys, UpAndDownMoveTheHighlightAndStopAtTheEnds) {
  for (const MenuCase& c : Menus()) {
    int n = c.menu->entryCount();
    int opened = static_cast<int>(navtest::Keys(c.open).size());
    // Up on the first entry, down to the last, down once more, up back to the first.
    auto s = RunMenus(std::string(c.open) + " up " + Repeat("down", n) + Repeat("up", n));
    ASSERT_EQ(s.pages.size(), static_cast<size_t>(opened + 1 + 2 * n + 1)) << c.name;
    size_t k = static_cast<size_t>(opened);
    const navtest::Page& first = s.pages[k];
    ExpectMenuShown(first, *c.menu, 13, std::string(c.name) + " opened");
    EXPECT_TRUE(s.pages[k + 1].sameRows(first, 1, 25)) << c.name << ": up on the first entry";
    EXPECT_EQ(s.pages[k + 1].cursorRow, 13);
    for (int i = 1; i < n; ++i)
      ExpectMenuShown(s.pages[k + 1 + static_cast<size_t>(i)], *c.menu, 13 + i,
                      std::string(c.name) + " down " + std::to_string(i));
    const navtest::Page& last = s.pages[k + static_cast<size_t>(n)];
    const navtest::Page& pastLast = s.pages[k + static_cast<size_t>(n) + 1];
    EXPECT_TRUE(pastLast.sameRows(last, 1, 25)) << c.name << ": down on the last entry";
    EXPECT_EQ(pastLast.cursorRow, last.cursorRow);
    ExpectMenuShown(s.pages.back(), *c.menu, 13, std::string(c.name) + " back up");
  }
}

TEST(MenuKeys, LettersDoNotMoveTheHighlight) {
  // H and P share the arrow keys' values but arrive as characters, not scan codes.
  auto s = RunMenus("down enter h p H P down");
  ASSERT_EQ(s.pages.size(), 8u);
  for (size_t k = 2; k <= 6; ++k) ExpectMenuShown(s.pages[k], SectionMenu(1), 13, "letters");
  ExpectMenuShown(s.pages[7], SectionMenu(1), 14, "down");
}

TEST(MenuKeys, HelpShowsInEveryMenuAndTheMenuComesBack) {
  for (const MenuCase& c : Menus()) {
    for (const char* key : {"f1", ";"}) {
      std::string where = std::string(c.name) + " " + key;
      size_t opened = navtest::Keys(c.open).size();
      // On the second entry: help, a key the prompt drops, Enter; then Esc closes the help from
      // the other side: help again and Esc.
      auto s = RunMenus(std::string(c.open) + " down " + key + " x enter " + key + " esc down");
      ASSERT_EQ(s.pages.size(), opened + 8) << where;
      const navtest::Page& before = s.pages[opened + 1];
      ExpectMenuShown(before, *c.menu, 14, where + " before");
      EXPECT_FALSE(navtest::ShowsStatusLine(s.pages[opened + 2])) << where << ": help shown";
      for (size_t after : {opened + 4, opened + 6}) {
        EXPECT_TRUE(s.pages[after].sameRows(before, 1, 25)) << where << ": screen back";
        EXPECT_EQ(s.pages[after].cursorRow, before.cursorRow) << where;
        EXPECT_EQ(s.pages[after].cursorColumn, before.cursorColumn) << where;
      }
      // The key that opened the help is not seen again by the menu: Down still moves on.
      ExpectMenuShown(s.pages.back(), *c.menu, 15, where + " down afterwards");
    }
  }
}

TEST(MenuKeys, EscInASubMenuReturnsToItsSectionAndOnlyTheMainMenuEnds) {
  for (int section = 0; section < 5; ++section) {
    const MenuCase c = Menus()[section + 1];
    // Esc in the sub-menu, then Down in the main menu, then Esc there ends the magazine; the
    // key after it reaches no menu.
    auto s = RunMenus(std::string(c.open) + " down esc down esc x");
    size_t opened = navtest::Keys(c.open).size();
    ASSERT_GE(s.pages.size(), opened + 4) << c.name;
    ExpectMenuShown(s.pages[opened + 2], MainMenu(), 13 + section, std::string(c.name) + " esc");
    if (section < 4) {
      ExpectMenuShown(s.pages[opened + 3], MainMenu(), 14 + section, std::string(c.name) + " down");
    }
    EXPECT_EQ(s.exitCode, 0);
    // After the main menu's Esc the closing screen takes the next key, not a menu.
    ASSERT_EQ(s.pages.size(), opened + 5) << c.name;
    EXPECT_FALSE(navtest::ShowsStatusLine(s.pages[opened + 4])) << c.name;
  }
}

TEST(MenuKeys, KeysTypedBeforeTheMainMenuNeverReachIt) {
  TempDir dir;
  navtest::LayOutIssue(dir);
  int burstsTyped = 0;
  std::vector<navtest::Page> menuPages;
  // At the first wait of the introduction a whole burst is typed at once: one or two keys for
  // the introduction's own waits and then moves and an Enter meant for nobody.
  navtest::KeyFeeder feeder([&](pc::Board&, const navtest::Page& page) {
    if (navtest::ShowsStatusLine(page)) {
      menuPages.push_back(page);
      return std::vector<uint16_t>{};
    }
    if (burstsTyped++ == 0) return navtest::Keys("enter enter down down down enter down");
    return navtest::Keys("enter");
  });
  MagazineMachine machine(dir.path());
  machine.setFrontEnd(&feeder);
  EXPECT_EQ(RunProgram(machine, {}), 0);
  machine.setFrontEnd(nullptr);
  ASSERT_EQ(menuPages.size(), 1u);
  ExpectMenuShown(menuPages[0], MainMenu(), 13, "first wait of the main menu");
}

}  // namespace
