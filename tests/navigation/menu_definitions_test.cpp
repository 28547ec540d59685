#include <gtest/gtest.h>

#include <string>

#include "magazine/navigation/main_menu.h"
#include "magazine/navigation/sub_menu.h"

namespace {

// Every list fits the eight tag rows and the 15 columns the list wipe clears, and every title
// fits row 25 inside its frame without reaching the last column (which would scroll the page).
TEST(MenuDefinitions, TagsAndTitlesFitTheMenuArea) {
  struct Case {
    const char* name;
    const MenuDefinition* menu;
    int entries;
  };
  const Case cases[] = {{"main", &MainMenu(), 5},           {"introduction", &SectionMenu(0), 4},
                        {"interviews", &SectionMenu(1), 5}, {"pack reviews", &SectionMenu(2), 7},
                        {"articles", &SectionMenu(3), 8},   {"top art", &SectionMenu(4), 5}};
  for (const Case& c : cases) {
    ASSERT_EQ(c.menu->entryCount(), c.entries) << c.name;
    EXPECT_LE(c.menu->lastRow(), kLastMenuRow) << c.name;
    for (int i = 0; i < c.menu->entryCount(); ++i) {
      std::string tag = c.menu->entries[i].tag;
      std::string title = c.menu->entries[i].title;
      EXPECT_LE(tag.size(), 15u) << c.name << ": " << tag;
      EXPECT_EQ(tag.rfind("-> ", 0), 0u) << c.name << ": " << tag;
      ASSERT_FALSE(title.empty()) << c.name;
      EXPECT_EQ(title.back(), ' ') << c.name << ": " << title;
      int column = (80 - static_cast<int>(title.size())) / 2;
      EXPECT_GE(column, 1) << title;
      EXPECT_LT(column + static_cast<int>(title.size()) + 4, 80) << title;
    }
  }
}

}  // namespace
