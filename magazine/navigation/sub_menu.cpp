#include "magazine/navigation/sub_menu.h"

#include "magazine/articles/article_action.h"
#include "magazine/media/picture.h"
#include "magazine/navigation/global_keys.h"
#include "magazine/navigation/tall_screen.h"
#include "magazine/screen/console.h"
#include "magazine/screen/key_input.h"
#include "magazine/screen/screen_slots.h"
#include "magazine/screen/screens.h"

namespace {

// A screen, picture or viewer over the menu screen, which slot 1 keeps and slides back in. The
// slot stays allocated for the next action.
void RunScreenAction(int16_t row, void (*show)(), int slideEffect) {
  SaveScreen(kMenuSlot);
  show();
  MenuRow = row;
  SlideInScreen(kMenuSlot, slideEffect);
}

void ShowMembersPicture() {
  ShowPicture("memb.gif");
}
void ViewTallScreen1() {
  ViewTallScreen(TallScreens[0]);
}
void ViewTallScreen2() {
  ViewTallScreen(TallScreens[1]);
}
void ViewTallScreen3() {
  ViewTallScreen(TallScreens[2]);
}
void ViewTallScreen4() {
  ViewTallScreen(TallScreens[3]);
}

void RunIntroductionEntry(int16_t row) {
  switch (row) {
    case 13:
      RunScreenAction(row, ShowNotesScreen, kFromLeft);
      break;
    case 14:
      RunScreenAction(row, ShowMembersPicture, kFromBottom);
      break;
    case 15:
      RunScreenAction(row, ShowContactScreen, kFromLeft);
      break;
    case 16:
      RunScreenAction(row, ShowGreetingsScreen, kFromBottom);
      break;
    default:
      break;
  }
}

void RunTopArtEntry(int16_t row) {
  switch (row) {
    case 13:
      RunScreenAction(row, ViewTallScreen1, kFromBottom);
      break;
    case 14:
      RunScreenAction(row, ViewTallScreen2, kFromBottom);
      break;
    case 15:
      RunScreenAction(row, ViewTallScreen3, kFromBottom);
      break;
    case 16:
      RunScreenAction(row, ShowRequestScreen, kFromBottom);
      break;
    case 17:
      RunScreenAction(row, ViewTallScreen4, kFromBottom);
      break;
    default:
      break;
  }
}

template <size_t N>
void RunArticleEntry(const ArticleEntry (&articles)[N], int16_t row) {
  int index = row - kFirstMenuRow;
  if (index >= 0 && index < static_cast<int>(N))
    RunArticleAction(articles[index], row, HandleGlobalKey);
}

void RunInterviewEntry(int16_t row) {
  RunArticleEntry(InterviewArticles, row);
}
void RunPackReviewEntry(int16_t row) {
  RunArticleEntry(PackReviewArticles, row);
}
void RunArticlesEntry(int16_t row) {
  RunArticleEntry(ArticlesArticles, row);
}
}  // namespace

const MenuDefinition IntroductionMenu{3, 11, IntroductionMenuTexts, 4, RunIntroductionEntry};
const MenuDefinition InterviewMenu{8, 15, InterviewMenuTexts, 5, RunInterviewEntry};
const MenuDefinition PackReviewMenu{2, 10, PackReviewMenuTexts, 7, RunPackReviewEntry};
const MenuDefinition ArticlesMenu{1, 9, ArticlesMenuTexts, 8, RunArticlesEntry};
const MenuDefinition TopArtMenu{5, 13, TopArtMenuTexts, 5, RunTopArtEntry};

void RunSubMenu(const MenuDefinition& menu) {
  DrawMenu(menu);
  do {
    LastKey = UpperCaseKey(GetKey());
    if (LastKey == keys::kEsc) LeaveFlag = 1;
    if (LastKey == 0) {
      LastKey = GetKey();
      if (LastKey == keys::kUp && MenuRow > kFirstMenuRow) {
        --MenuRow;
        DrawMenu(menu);
      }
      if (LastKey == keys::kDown && MenuRow < menu.lastRow()) {
        ++MenuRow;
        DrawMenu(menu);
      }
    }
    if (LastKey != keys::kEnter) HandleGlobalKey();
    if (LastKey == keys::kEnter) {
      // Every action leaves the menu screen back in place; the list and highlight go on top, and
      // the Esc that ended an article viewer does not end the menu.
      int16_t row = MenuRow;
      menu.runEntry(row);
      MenuRow = row;
      LeaveFlag = 0;
      DrawMenu(menu);
    }
  } while (LeaveFlag != 1);
  SetBackground(0);
  LeaveFlag = 0;
}
