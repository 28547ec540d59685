/*
 * Makes the sub-menu tables from the current issue, with the action that Enter runs on each entry.
 * BuildSectionMenus gives each section its colours and turns its entries into closures through
 * ActionOf; SectionMenu keeps the finished tables until IssueGeneration changes. Screens, the
 * picture and tall pieces go through RunScreenAction, which saves the menu screen and slides it
 * back, while articles go to RunArticleAction.
 */
#include "magazine/navigation/sub_menu.h"

#include <array>

#include "magazine/articles/article_action.h"
#include "magazine/issue/current_issue.h"
#include "magazine/media/picture.h"
#include "magazine/navigation/global_keys.h"
#include "magazine/navigation/tall_screen.h"
#include "magazine/screen/console.h"
#include "magazine/screen/key_input.h"
#include "magazine/screen/screen_slots.h"
#include "magazine/screen/screens.h"

namespace {

using formats::EntryAction;
using formats::EntryScreen;

struct MenuColours {
  uint8_t list, highlight;
};
// Each section's colours, in the main menu's order.
constexpr std::array<MenuColours, kSectionCount> kSectionColours = {
    {{3, 11}, {8, 15}, {2, 10}, {1, 9}, {5, 13}}};

// A screen, picture or viewer over the menu screen, which slot 1 keeps and slides back in. The
// slot stays allocated for the next action.
void RunScreenAction(int16_t row, const std::function<void()>& show, int slideEffect) {
  SaveScreen(kMenuSlot);
  show();
  // The row goes back before the slide, so MenuRow is right again whatever show did to it.
  MenuRow = row;
  SlideInScreen(kMenuSlot, slideEffect);
}

struct ScreenAction {
  void (*show)();
  int slideEffect;
};
ScreenAction ScreenActionOf(EntryScreen screen) {
  switch (screen) {
    case EntryScreen::Notes:
      return {ShowNotesScreen, kFromLeft};
    case EntryScreen::Contact:
      return {ShowContactScreen, kFromLeft};
    case EntryScreen::Greetings:
      return {ShowGreetingsScreen, kFromBottom};
    case EntryScreen::Request:
      return {ShowRequestScreen, kFromBottom};
  }
  // Reached only by a value outside the four cases, which then gets the notes screen.
  return {ShowNotesScreen, kFromLeft};
}

// What Enter on `entry` does.
std::function<void(int16_t)> ActionOf(const formats::MenuEntry& entry) {
  switch (entry.action) {
    case EntryAction::Screen: {
      ScreenAction a = ScreenActionOf(entry.screen);
      return [a](int16_t row) { RunScreenAction(row, a.show, a.slideEffect); };
    }
    case EntryAction::Members:
      return [](int16_t row) {
        RunScreenAction(
            row, [] { ShowPicture("memb.gif"); }, kFromBottom);
      };
    case EntryAction::Article: {
      // A pointer to the issue's own entry, not a copy, so the closure is good only while that
      // entry stays in place.
      const formats::ArticleFields* article = &entry.article;
      return [article](int16_t row) { RunArticleAction(*article, row, HandleGlobalKey); };
    }
    case EntryAction::Tall: {
      std::size_t index = entry.tall;
      return [index](int16_t row) {
        RunScreenAction(
            row, [index] { ViewTallScreen(TallScreenOf(index)); }, kFromBottom);
      };
    }
  }
  return [](int16_t) {};
}

std::array<MenuDefinition, kSectionCount> BuildSectionMenus() {
  std::array<MenuDefinition, kSectionCount> menus;
  const auto& sections = CurrentIssue().menus;
  for (std::size_t s = 0; s < kSectionCount; ++s) {
    menus[s].listColour = kSectionColours[s].list;
    menus[s].highlightColour = kSectionColours[s].highlight;
    // A section the issue lacks keeps its colours but has no entries; lastRow is then 13 + 0 - 1 =
    // 12, so Enter finds no row to run.
    if (s >= sections.size()) continue;
    for (const formats::MenuEntry& e : sections[s].entries)
      menus[s].entries.push_back({e.tag, e.title, ActionOf(e)});
  }
  return menus;
}

}  // namespace

const MenuDefinition& SectionMenu(std::size_t section) {
  static std::array<MenuDefinition, kSectionCount> menus;
  static unsigned built = 0;
  if (built != IssueGeneration()) {
    menus = BuildSectionMenus();
    built = IssueGeneration();
  }
  return menus[section < kSectionCount ? section : 0];
}

// RunMenu starts on whatever MenuRow holds; the first row comes from the main menu, which sets 13
// before it runs the entry.
void RunSubMenu(const MenuDefinition& menu) {
  RunMenu(menu);
}
