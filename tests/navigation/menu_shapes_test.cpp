// The menu engine over tables: an issue's sub-menus of one to eight entries and its tall screens
// of any height run as this issue's do.
#include <gtest/gtest.h>

#include <string>

#include "magazine/issue/current_issue.h"
#include "magazine/navigation/main_menu.h"
#include "magazine/navigation/sub_menu.h"
#include "tests/navigation/menu_check.h"
#include "tests/navigation/menu_session.h"
#include "tests/support/this_issue.h"

namespace {

using navtest::ExpectMenuShown;
using navtest::RunMenus;

std::string Repeat(const std::string& key, std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += key + " ";
  return s;
}

TEST(MenuShapes, ASubMenuOfOneToEightEntriesShowsThemAllAndStopsAtItsLast) {
  for (std::size_t count : {1u, 3u, 8u}) {
    SCOPED_TRACE(count);
    formats::IssueContent issue = ThisIssueContent();
    auto& entries = issue.menus[0].entries;
    entries.resize(count, entries[0]);
    for (std::size_t i = 0; i < count; ++i) {
      entries[i].tag = "-> Entry " + std::to_string(i + 1);
      entries[i].title = "The entry number " + std::to_string(i + 1) + " ";
    }
    SetCurrentIssue(issue);
    ASSERT_EQ(SectionMenu(0).entryCount(), static_cast<int16_t>(count));
    // Opened, then down once more than it has entries.
    auto s = RunMenus("enter " + Repeat("down", count) + "esc");
    ASSERT_GE(s.pages.size(), count + 3);
    ExpectMenuShown(s.pages[1], SectionMenu(0), 13, "opened");
    ExpectMenuShown(s.pages[1 + count], SectionMenu(0), static_cast<int>(12 + count),
                    "past the last");
    // Esc leaves for the main menu, whose five sections are drawn over the longer list.
    ExpectMenuShown(s.pages[2 + count], MainMenu(), 13, "back");
  }
}

TEST(MenuShapes, ATallScreenOfFortyRowsPagesToItsOwnEnd) {
  formats::IssueContent issue = ThisIssueContent();
  formats::TallPiece piece{40, 15, std::vector<uint8_t>(40 * 160)};
  for (int r = 0; r < 40; ++r) {
    std::string label = "tall row " + std::to_string(r + 1);
    for (int c = 0; c < 80; ++c) {
      piece.image[r * 160 + c * 2] = c < static_cast<int>(label.size()) ? label[c] : ' ';
      piece.image[r * 160 + c * 2 + 1] = 0x07;
    }
  }
  issue.tallScreens = {piece};
  for (auto& e : issue.menus[4].entries)
    if (e.action == formats::EntryAction::Tall) e.tall = 0;
  SetCurrentIssue(issue);
  // The top-art section's first entry opens it: its top, one row down, its end, and back.
  auto s = RunMenus("down down down down enter enter down end pgdn esc esc");
  ASSERT_GE(s.pages.size(), 10u);
  EXPECT_EQ(s.pages[6].row(1).substr(0, 11), "tall row 1 ");
  EXPECT_EQ(s.pages[7].row(1).substr(0, 11), "tall row 2 ");
  EXPECT_EQ(s.pages[8].row(1).substr(0, 11), "tall row 16");
  EXPECT_EQ(s.pages[8].row(25).substr(0, 11), "tall row 40");
  EXPECT_EQ(s.pages[9].row(1).substr(0, 11), "tall row 16") << "PgDn on the last page";
  ExpectMenuShown(s.pages[10], SectionMenu(4), 13, "back in the menu");
}

}  // namespace
