#include "magazine/navigation/sub_menu.h"

#include "magazine/articles/article_action.h"
#include "magazine/media/picture.h"
#include "magazine/navigation/global_keys.h"
#include "magazine/navigation/main_menu.h"
#include "magazine/navigation/tall_screen.h"
#include "magazine/screen/console.h"
#include "magazine/screen/screens.h"

namespace {
constexpr int FromBottom = 0;
constexpr int FromLeft = 3;

// A screen, picture or viewer over the menu screen, which slot 1 keeps and slides back in. The
// slot stays allocated for the next action.
void RunScreenAction(int16_t row, void (*show)(), int slideEffect) {
  SaveScreen(1);
  show();
  MenuRow = row;
  SlideInScreen(1, slideEffect);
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
      RunScreenAction(row, ShowNotesScreen, FromLeft);
      break;
    case 14:
      RunScreenAction(row, ShowMembersPicture, FromBottom);
      break;
    case 15:
      RunScreenAction(row, ShowContactScreen, FromLeft);
      break;
    case 16:
      RunScreenAction(row, ShowGreetingsScreen, FromBottom);
      break;
    default:
      break;
  }
}

void RunTopArtEntry(int16_t row) {
  switch (row) {
    case 13:
      RunScreenAction(row, ViewTallScreen1, FromBottom);
      break;
    case 14:
      RunScreenAction(row, ViewTallScreen2, FromBottom);
      break;
    case 15:
      RunScreenAction(row, ViewTallScreen3, FromBottom);
      break;
    case 16:
      RunScreenAction(row, ShowRequestScreen, FromBottom);
      break;
    case 17:
      RunScreenAction(row, ViewTallScreen4, FromBottom);
      break;
    default:
      break;
  }
}

template <size_t N>
void RunArticleEntry(const ArticleEntry (&articles)[N], int16_t row) {
  int index = row - FirstMenuRow;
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
  DrawMenuList(menu);
  DrawMenuHighlight(menu);
  do {
    LastKey = UpperCaseKey(GetKey());
    if (LastKey == 27) LeaveFlag = 1;
    if (LastKey == 0) {
      LastKey = GetKey();
      if (LastKey == KeyUp && MenuRow > FirstMenuRow) {
        --MenuRow;
        DrawMenuList(menu);
        DrawMenuHighlight(menu);
      }
      if (LastKey == KeyDown && MenuRow < menu.lastRow()) {
        ++MenuRow;
        DrawMenuList(menu);
        DrawMenuHighlight(menu);
      }
    }
    if (LastKey != 13) HandleGlobalKey();
    if (LastKey == 13) {
      // Every action leaves the menu screen back in place; the list and highlight go on top, and
      // the Esc that ended an article viewer does not end the menu.
      int16_t row = MenuRow;
      menu.runEntry(row);
      MenuRow = row;
      LeaveFlag = 0;
      DrawMenuList(menu);
      DrawMenuHighlight(menu);
    }
  } while (LeaveFlag != 1);
  SetBackground(0);
  LeaveFlag = 0;
}
