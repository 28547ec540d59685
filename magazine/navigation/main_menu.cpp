#include "magazine/navigation/main_menu.h"

#include "magazine/issue/screens.h"
#include "magazine/navigation/global_keys.h"
#include "magazine/navigation/sub_menu.h"
#include "magazine/screen/console.h"
#include "magazine/screen/crunched.h"
#include "magazine/screen/key_input.h"

namespace {
constexpr int kStatusRow = 24;

void RunSection(int16_t row) {
  switch (row) {
    case 13:
      RunSubMenu(IntroductionMenu);
      break;
    case 14:
      RunSubMenu(InterviewMenu);
      break;
    case 15:
      RunSubMenu(PackReviewMenu);
      break;
    case 16:
      RunSubMenu(ArticlesMenu);
      break;
    case 17:
      RunSubMenu(TopArtMenu);
      break;
    default:
      break;
  }
}

}  // namespace

const MenuDefinition MainMenu{8, 15, MainMenuTexts, 5, RunSection};

void ShowStatusScreen() {
  // Drawn over the page the mode change cleared; rows 24 and 25 are left for the two lines.
  DecodeCrunchedScreen(StatusScreen, kStatusScreenSize, TextScreen());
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
  LeaveFlag = 0;
  // Keys typed during the intro and the fades are not meant for the menu.
  FlushKeyboard();
  DrawMenu(MainMenu);
  do {
    LastKey = UpperCaseKey(GetKey());
    if (LastKey == keys::kEsc) LeaveFlag = 1;
    if (LastKey == 0) {
      LastKey = GetKey();
      // The highlight's row is where DrawMenuHighlight and every action leave the cursor.
      if (LastKey == keys::kUp && CursorRow() != kFirstMenuRow) {
        --MenuRow;
        DrawMenu(MainMenu);
      }
      if (LastKey == keys::kDown && CursorRow() != MainMenu.lastRow()) {
        ++MenuRow;
        DrawMenu(MainMenu);
      }
    }
    if (LastKey != keys::kEnter) HandleGlobalKey();
    if (LastKey == keys::kEnter) {
      int16_t row = MenuRow;
      MenuRow = kFirstMenuRow;
      MainMenu.runEntry(row);
      MenuRow = row;
      LeaveFlag = 0;
      DrawMenu(MainMenu);
    }
  } while (LeaveFlag != 1);
  SetBackground(0);
}
