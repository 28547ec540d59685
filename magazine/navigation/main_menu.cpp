/*
 * Turns the current issue's sections into the main menu's table and hands it to RunMenu. MainMenu
 * keeps one table and builds it again when IssueGeneration differs from the value at the last
 * build. ShowStatusScreen has the backdrop decoded straight into the text page, then writes the
 * status line over it.
 */
#include "magazine/navigation/main_menu.h"

#include "formats/crunched/crunched_screen.h"
#include "magazine/issue/current_issue.h"
#include "magazine/issue/screens.h"
#include "magazine/navigation/sub_menu.h"
#include "magazine/screen/console.h"
#include "magazine/screen/key_input.h"

namespace {
constexpr int kStatusRow = 24;

MenuDefinition BuildMainMenu() {
  MenuDefinition menu{8, 15, {}, true};
  const auto& sections = CurrentIssue().menus;
  // Sections past kSectionCount get no entry. The action holds only the index, so SectionMenu
  // looks the sub-menu up when Enter is pressed.
  for (std::size_t i = 0; i < sections.size() && i < kSectionCount; ++i)
    menu.entries.push_back(
        {sections[i].tag, sections[i].title, [i](int16_t) { RunSubMenu(SectionMenu(i)); }});
  return menu;
}
}  // namespace

const MenuDefinition& MainMenu() {
  static MenuDefinition menu;
  static unsigned built = 0;
  if (built != IssueGeneration()) {
    menu = BuildMainMenu();
    built = IssueGeneration();
  }
  return menu;
}

void ShowStatusScreen() {
  // Drawn over the page the mode change cleared; rows 24 and 25 are left for the two lines.
  DecodeCrunchedScreen(StatusScreen(), kStatusScreenSize, TextScreen());
  MoveCursor(1, kStatusRow);
  SetForeground(8);
  SetBackground(0);
  WriteText("\xFA--(");
  SetForeground(3);
  WriteText("status");
  SetForeground(8);
  WriteText(")-\xFA  --//-- --+--- ---- -----+--- ---- ----\\\\--\xFA--- ----+--  --\xFA- ----");
}

void RunMainMenu() {
  RunMenu(MainMenu());
}
