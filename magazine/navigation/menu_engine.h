#pragma once
// The menu engine every menu shares: a menu is a table of entries (tag, title, action) with its
// colours and its ways; the engine draws its list at column 56 of rows 13 to 20 and the framed
// title line of the highlighted entry on row 25, and runs it until Esc.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "magazine/menu_state/menu_state.h"

inline constexpr int16_t kFirstMenuRow = 13;
inline constexpr int16_t kLastMenuRow = 20;  // eight entries at most

struct MenuItem {
  std::string tag;    // "-> ..." at column 56
  std::string title;  // the title line on row 25
  // What Enter does on the entry, given its row.
  std::function<void(int16_t row)> run;
};

struct MenuDefinition {
  uint8_t listColour = 7;
  uint8_t highlightColour = 15;
  std::vector<MenuItem> entries;  // in row order, the first on row 13
  // The main menu's ways: the arrows stop where the cursor (not the highlight) stands, keys typed
  // before it opens are dropped, and an entry's own menu opens on its first row.
  bool main = false;

  int16_t entryCount() const { return static_cast<int16_t>(entries.size()); }
  int16_t lastRow() const { return static_cast<int16_t>(kFirstMenuRow + entryCount() - 1); }
  const MenuItem& entryOn(int16_t row) const { return entries[row - kFirstMenuRow]; }
};

void DrawMenuList(const MenuDefinition& menu);
// The title line and the highlighted tag for the entry on MenuRow; leaves the cursor on MenuRow.
void DrawMenuHighlight(const MenuDefinition& menu);
// The list, then the highlight on it.
void DrawMenu(const MenuDefinition& menu);
// Runs the menu until Esc is read in it, from the entry on MenuRow.
void RunMenu(const MenuDefinition& menu);
