#include "magazine/navigation/menu_engine.h"

#include "magazine/screen/console.h"
#include "runtime/video_bios.h"

namespace {
constexpr int kMenuTagColumn = 56;
constexpr int kMenuTagWidth = 15;
constexpr int kTitleRow = 25;

void DrawCentredTitle(std::string_view title, int row) {
  // Centred on the title alone, so the frame sits a little right of the middle.
  int column = (runtime::kColumns - static_cast<int>(title.size())) / 2;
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
  for (int row = kFirstMenuRow; row <= kLastMenuRow; ++row) {
    MoveCursor(kMenuTagColumn, row);
    WriteText(std::string_view("               ", kMenuTagWidth));
  }
  SetForeground(menu.listColour);
  SetBackground(0);
  for (int16_t i = 0; i < menu.entryCount; ++i) {
    MoveCursor(kMenuTagColumn, kFirstMenuRow + i);
    WriteText(menu.entries[i].tag);
  }
}

void DrawMenuHighlight(const MenuDefinition& menu) {
  if (MenuRow < kFirstMenuRow || MenuRow > menu.lastRow()) return;
  const MenuText& entry = menu.entryOn(MenuRow);
  MoveCursor(1, kTitleRow);
  ClearToLineEnd();
  DrawCentredTitle(entry.title, kTitleRow);
  SetForeground(menu.highlightColour);
  SetBackground(0);
  MoveCursor(kMenuTagColumn, MenuRow);
  WriteText(entry.tag);
}

void DrawMenu(const MenuDefinition& menu) {
  DrawMenuList(menu);
  DrawMenuHighlight(menu);
}
