#include "magazine/navigation/menu_engine.h"

#include "magazine/navigation/main_menu.h"
#include "magazine/screen/console.h"

namespace {
constexpr int MenuTagColumn = 56;
constexpr int MenuTagWidth = 15;
constexpr int TitleRow = 25;

void DrawCentredTitle(std::string_view title, int row) {
  // Centred on the title alone, so the frame sits a little right of the middle.
  int column = (80 - static_cast<int>(title.size())) / 2;
  MoveCursor(column, row);
  SetForeground(8);
  WriteText(".: ");
  SetForeground(15);
  WriteText(title);
  SetForeground(8);
  WriteText(":.");
}
}  // namespace
void DrawMenuList(const MenuDefinition& menu) {
  // Wipe all eight tag rows whatever the last menu was, so a shorter list leaves nothing behind.
  SetForeground(7);
  SetBackground(0);
  for (int row = FirstMenuRow; row <= LastMenuRow; ++row) {
    MoveCursor(MenuTagColumn, row);
    WriteText(std::string_view("               ", MenuTagWidth));
  }
  SetForeground(menu.listColour);
  SetBackground(0);
  for (int16_t i = 0; i < menu.entryCount; ++i) {
    MoveCursor(MenuTagColumn, FirstMenuRow + i);
    WriteText(menu.entries[i].tag);
  }
}

void DrawMenuHighlight(const MenuDefinition& menu) {
  if (MenuRow < FirstMenuRow || MenuRow > menu.lastRow()) return;
  const MenuText& entry = menu.entryOn(MenuRow);
  MoveCursor(1, TitleRow);
  ClearToLineEnd();
  DrawCentredTitle(entry.title, TitleRow);
  SetForeground(menu.highlightColour);
  SetBackground(0);
  MoveCursor(MenuTagColumn, MenuRow);
  WriteText(entry.tag);
}
