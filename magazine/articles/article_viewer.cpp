#include "magazine/articles/article_viewer.h"

#include <string>

#include "magazine/articles/article_store.h"
#include "magazine/articles/current_article.h"
#include "magazine/issue/screens.h"
#include "magazine/menu_state/menu_state.h"
#include "magazine/screen/ansi.h"
#include "magazine/screen/console.h"
#include "magazine/screen/delays.h"
#include "magazine/screen/key_input.h"
#include "magazine/screen/palette.h"
#include "magazine/screen/prompt.h"
#include "magazine/screen/screen_slots.h"
#include "magazine/screen/screens.h"

namespace {
// The header screen's text area runs from column 3, which is where every article starts.
constexpr uint8_t kArticleTextColumn = 3;

// Kept from one opening to the next: the left column of the text rows, and the direction of the
// glow (0 rising, 1 falling).
uint8_t TextColumn = kArticleTextColumn;
uint8_t GlowDown = 0;

void DrawArticlePage();

constexpr int kPageLines = 14;
constexpr int kFirstTextRow = 10;
constexpr int kRowBlankWidth = 74;
constexpr int kTrackColumn = 79;
constexpr int kTrackTop = 13, kTrackBottom = 19;
constexpr char kTrackCharacter = '\xB2';
constexpr uint8_t kGlowEntry = 1;
constexpr int kHelpPromptRow = 20;

// While the viewer is open.
int16_t Count = 0;
int16_t EndMark = 15;
int16_t Top = 1;

bool CanMoveDown() {
  return Top + kPageLines < EndMark;
}
bool CanMoveUp() {
  return Top > 1;
}

void ShowQuickHelp() {
  SaveScreen(kHelpSlot);
  ClearScreen();
  MoveCursor(1, kHelpPromptRow);
  DrawHelpScreen();
  PressEnterPrompt();
  LastKey = ' ';  // the Enter or Esc that closed the prompt is not the viewer's
  SlideInScreen(kHelpSlot, kFromBottom);
}

void HandleViewerKeys() {
  if (LastKey == keys::kF1) ShowQuickHelp();
  if (LastKey == keys::kDown && CanMoveDown()) {
    ++Top;
    DrawArticlePage();
  }
  if (LastKey == keys::kUp && CanMoveUp()) {
    --Top;
    DrawArticlePage();
  }
  if (LastKey == keys::kPgDn && CanMoveDown()) {
    int t = Top + kPageLines;
    if (t + kPageLines > EndMark - kPageLines) t = EndMark - kPageLines;
    Top = static_cast<int16_t>(t);
    DrawArticlePage();
  }
  if (LastKey == keys::kPgUp && CanMoveUp()) {
    int t = Top - kPageLines;
    if (t - kPageLines < 1) t = 1;
    Top = static_cast<int16_t>(t);
    DrawArticlePage();
  }
  if (LastKey == keys::kHome && CanMoveUp()) {
    Top = 1;
    DrawArticlePage();
  }
  if (LastKey == keys::kEnd && CanMoveDown()) {
    Top = static_cast<int16_t>(EndMark - kPageLines);
    DrawArticlePage();
  }
}

// One pass while no key waits: the next keyboard light, one step of the glow on the retrace.
void IdlePass(uint8_t& ledPattern, DacColour& glow) {
  SetKeyboardLeds(ledPattern);
  ledPattern = static_cast<uint8_t>(ledPattern * 2);
  if (ledPattern == 8) ledPattern = 1;
  if (glow.blue < 1) GlowDown = 0;
  if (glow.blue > 62) GlowDown = 1;
  glow.blue = static_cast<uint8_t>(GlowDown == 1 ? glow.blue - 1 : glow.blue + 1);
  WaitRetrace();
  WriteDacEntry(kGlowEntry, glow.red, glow.green, glow.blue);
}

// The thumb's row for the last line shown: 7 x (top + 14) / endMark in bands of one.
int ThumbRow() {
  int band = 7 * (Top + kPageLines) / EndMark;
  if (band < 1) band = 1;
  if (band > 7) band = 7;
  return kTrackTop - 1 + band;
}

}  // namespace

void DrawArticleHeader() {
  DrawRawScreen(ArticleHeaderScreen());
  SetBackground(0);
  SetForeground(9);
  MoveCursor(51, 4);
  WriteText(CurrentArticle.title);
  MoveCursor(52, 5);
  WriteText(CurrentArticle.author);
  MoveCursor(54, 6);
  WriteText(CurrentArticle.location);
  SetBackground(0);
  SetForeground(15);
}

namespace {
// The 14 text rows from the current top line, the line indicator and the scroll thumb.
void DrawArticlePage() {
  if (Top < 1) Top = 1;
  if (Count - 12 > 20) TextColumn = kArticleTextColumn;
  SetBackground(0);
  SetForeground(3);
  const std::string blank(kRowBlankWidth, ' ');
  for (int i = 0; i < kPageLines; ++i) {
    const int row = kFirstTextRow + i;
    const int line = Top + i;
    MoveCursor(TextColumn, row);
    WriteText(blank);
    MoveCursor(TextColumn, row);
    if (line >= 1 && line <= kLineBufferLines)
      AnsiWriteString(LineBuffer[static_cast<size_t>(line - 1)]);
  }
  SetForeground(9);
  SetBackground(0);
  MoveCursor(52, 7);
  WriteText("[" + std::to_string(Top + kPageLines) + "/" + std::to_string(EndMark) + "]   ");
  const int thumb = ThumbRow();
  for (int row = kTrackTop; row <= kTrackBottom; ++row) {
    MoveCursor(kTrackColumn, row);
    SetForeground(row == thumb ? 3 : 0);
    SetBackground(row == thumb ? 0 : 3);
    WriteText(kTrackCharacter);
  }
  SetBackground(0);
}

}  // namespace

void ViewArticle(void (*handleGlobalKey)()) {
  LeaveFlag = 0;
  BlankLineBuffer();
  Count = LoadDataSegment(CurrentArticle.segmentName);
  EndMark = static_cast<int16_t>(Count + 1 < 15 ? 15 : Count + 1);
  Top = 1;
  DrawArticlePage();

  DacColour glow = ReadDacEntry(kGlowEntry);
  const DacColour saved = glow;
  uint8_t ledPattern = 1;
  while (LeaveFlag != 1) {
    while (!KeyWaiting()) IdlePass(ledPattern, glow);
    LastKey = UpperCaseKey(GetKey());
    if (EndMark > 15) {
      HandleViewerKeys();
      handleGlobalKey();
    }
    if (LastKey == keys::kEsc || LastKey == keys::kEnter) LeaveFlag = 1;
  }

  LeaveFlag = 0;
  BlankLineBuffer();
  WriteDacEntry(kGlowEntry, saved.red, saved.green, saved.blue);
  SlideInScreen(kMenuSlot, kFromBottom);
  DisposeScreen(kMenuSlot);
}

void ResetArticleViewer() {
  TextColumn = kArticleTextColumn;
  GlowDown = 0;
  Count = 0;
  EndMark = 15;
  Top = 1;
}
