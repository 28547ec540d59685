#include "magazine/navigation/menu_engine.h"

#include "magazine/navigation/global_keys.h"
#include "magazine/screen/console.h"
#include "magazine/screen/key_input.h"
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
  for (int16_t i = 0; i < menu.entryCount(); ++i) {
    MoveCursor(kMenuTagColumn, kFirstMenuRow + i);
    WriteText(menu.entries[i].tag);
  }
}

void DrawMenuHighlight(const MenuDefinition& menu) {
  if (MenuRow < kFirstMenuRow || MenuRow > menu.lastRow()) return;
  const MenuItem& entry = menu.entryOn(MenuRow);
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

void RunMenu(const MenuDefinition& menu) {
  if (menu.main) {
    LeaveFlag = 0;
    // Keys typed during the intro and the fades are not meant for the menu.
    FlushKeyboard();
  }
  DrawMenu(menu);
  do {
    LastKey = UpperCaseKey(GetKey());
    if (LastKey == keys::kEsc) LeaveFlag = 1;
    if (LastKey == 0) {
      LastKey = GetKey();
      // The main menu stops where DrawMenuHighlight and every action leave the cursor, which a
      // global key's screen may have moved; the others stop at the highlight's own row.
      int16_t at = menu.main ? static_cast<int16_t>(CursorRow()) : MenuRow;
      if (LastKey == keys::kUp && (menu.main ? at != kFirstMenuRow : at > kFirstMenuRow)) {
        --MenuRow;
        DrawMenu(menu);
      }
      if (LastKey == keys::kDown && (menu.main ? at != menu.lastRow() : at < menu.lastRow())) {
        ++MenuRow;
        DrawMenu(menu);
      }
    }
    if (LastKey != keys::kEnter) HandleGlobalKey();
    if (LastKey == keys::kEnter) {
      // Every action leaves the menu screen back in place; the list and highlight go on top, and
      // the Esc that ended an article viewer or a sub-menu does not end this menu.
      int16_t row = MenuRow;
      if (menu.main) MenuRow = kFirstMenuRow;
      if (row >= kFirstMenuRow && row <= menu.lastRow()) menu.entryOn(row).run(row);
      MenuRow = row;
      LeaveFlag = 0;
      DrawMenu(menu);
    }
  } while (LeaveFlag != 1);
  SetBackground(0);
  if (!menu.main) LeaveFlag = 0;
}
