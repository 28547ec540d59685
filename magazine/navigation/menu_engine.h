#pragma once
// The menu engine every menu shares: a menu's definition, its list at column 56 of rows 13 to 20
// and the framed title line of the highlighted entry on row 25.
#include <cstdint>
#include <string_view>

#include "magazine/issue/catalogue.h"
#include "magazine/menu_state/menu_state.h"

inline constexpr int16_t kFirstMenuRow = 13;
inline constexpr int16_t kLastMenuRow = 20;  // eight entries at most

struct MenuDefinition {
  uint8_t listColour;
  uint8_t highlightColour;
  const MenuText* entries;  // in row order, the first on row 13
  int16_t entryCount;
  // What Enter does on the entry of the given row.
  void (*runEntry)(int16_t row);

  int16_t lastRow() const { return static_cast<int16_t>(kFirstMenuRow + entryCount - 1); }
  const MenuText& entryOn(int16_t row) const { return entries[row - kFirstMenuRow]; }
};

void DrawMenuList(const MenuDefinition& menu);
// The title line and the highlighted tag for the entry on MenuRow; leaves the cursor on MenuRow.
void DrawMenuHighlight(const MenuDefinition& menu);
// The list, then the highlight on it.
void DrawMenu(const MenuDefinition& menu);
