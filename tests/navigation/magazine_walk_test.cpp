#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "magazine/navigation/main_menu.h"
#include "magazine/navigation/sub_menu.h"
#include "tests/navigation/menu_check.h"
#include "tests/navigation/menu_session.h"
#include "tests/support/magazine_run.h"

namespace {

using navtest::ExpectMenuShown;
using navtest::Page;

struct Section {
  const char* name;
  const MenuDefinition* menu;
};
// The sections as the current issue has them, asked for when a test runs.
std::vector<Section> Sections() {
  return {
      {"introduction", &SectionMenu(0)}, {"interviews", &SectionMenu(1)},
      {"reviews", &SectionMenu(2)},      {"articles", &SectionMenu(3)},
      {"topart", &SectionMenu(4)},
  };
}

// The text rows outside the tag area and the title line, which every action must give back.
bool SameBackdrop(const Page& a, const Page& b) {
  for (int r = 1; r <= 24; ++r) {
    std::string ta = a.row(r), tb = b.row(r), aa = a.attrs[r - 1], ab = b.attrs[r - 1];
    if (r >= 13 && r <= 20) {
      ta.replace(55, 15, 15, ' ');
      tb.replace(55, 15, 15, ' ');
      aa.replace(55, 15, 15, 0);
      ab.replace(55, 15, 15, 0);
    }
    if (ta != tb || aa != ab) return false;
  }
  return true;
}

// A key script that remembers how many keys come before each point of interest.
struct Script {
  std::string keys;
  size_t count = 0;
  void add(const std::string& key, int times = 1) {
    for (int i = 0; i < times; ++i) {
      keys += key + " ";
      ++count;
    }
  }
};

TEST(MagazineWalk, EveryEntryComesBackToItsMenuWithTheSameHighlight) {
  struct Point {
    const MenuDefinition* menu;
    int row;
    std::string what;
    size_t page;
  };
  std::vector<Point> points;
  Script s;
  for (int sec = 0; sec < 5; ++sec) {
    const Section section = Sections()[sec];
    s.add("down", sec);
    s.add("enter");
    points.push_back({section.menu, 13, std::string(section.name) + " opened", s.count});
    for (int i = 0; i < section.menu->entryCount(); ++i) {
      if (i > 0) s.add("down");
      // Each entry opens with Enter and is left with Enter.
      s.add("enter", 2);
      points.push_back({section.menu, 13 + i,
                        std::string(section.name) + " entry " + std::to_string(i + 1), s.count});
    }
    s.add("esc");
    points.push_back({&MainMenu(), 13 + sec, std::string(section.name) + " left", s.count});
    s.add("up", sec);
  }
  navtest::MenuSession run = navtest::RunMenus(s.keys);
  ASSERT_EQ(run.pages.size(), s.count + 1);
  const Page& main = run.pages[0];
  ExpectMenuShown(main, MainMenu(), 13, "main menu");
  for (const Point& p : points) {
    ExpectMenuShown(run.pages[p.page], *p.menu, p.row, p.what);
    EXPECT_TRUE(SameBackdrop(run.pages[p.page], main)) << p.what;
  }
}

TEST(MagazineWalk, SnapshotsShowTheStatusLineTitleLineAndTagsAndEscEndsTheIssue) {
  TempDir dir;
  navtest::LayOutIssue(dir);
  // The intro picture waits for Enter, the intro screen for any key.
  MagazineRun run = RunMagazine(dir.path(),
                                "enter x snap:main down down down enter down down down down down "
                                "down down snap:articles esc snap:back esc snap:closing enter");
  ASSERT_EQ(run.scriptError, "");
  EXPECT_EQ(run.exitCode, 0);
  auto snap = [&](const std::string& name) {
    return navtest::PageFromSnapshot(dir.read(name + ".json"));
  };

  Page main = snap("main");
  ASSERT_EQ(main.text.size(), 25u);
  ExpectMenuShown(main, MainMenu(), 13, "main menu");
  // The first entry's title line: the frame from column 30 to column 54, nothing else.
  EXPECT_EQ(main.at(30, 25, 25), ".: The Velk Mag. Notes :.");
  EXPECT_EQ(main.at(1, 25, 29), std::string(29, ' '));
  EXPECT_EQ(main.at(55, 25, 26), std::string(26, ' '));
  // The status line: dots and dashes in dark grey, the word in cyan, all on black.
  for (int c = 1; c <= 80; ++c) EXPECT_EQ(main.attr(c, 24), c >= 5 && c <= 10 ? 3 : 8) << c;
  for (int r = 13; r <= 17; ++r) EXPECT_EQ(main.at(56, r, 3), "-> ") << r;

  Page articles = snap("articles");
  ExpectMenuShown(articles, SectionMenu(3), 20, "last article");
  // Leaving the eight-entry menu: rows 18 to 20 are wiped, only the five main tags remain.
  Page back = snap("back");
  ExpectMenuShown(back, MainMenu(), 16, "back from the articles");
  for (int r = 18; r <= 20; ++r) EXPECT_EQ(back.at(56, r, 15), std::string(15, ' ')) << r;

  // Esc in the main menu ended the menus: the closing screen took the last key.
  EXPECT_FALSE(navtest::ShowsStatusLine(snap("closing")));
  EXPECT_TRUE(navtest::ShowsStatusLine(back));
}

}  // namespace
