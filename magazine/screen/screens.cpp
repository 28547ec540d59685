/*
 * Puts the stored screens on the text page: crunched ones are decoded there, raw ones copied. The
 * intro and closing screens also slide in by way of a screen slot, then stay for two seconds or
 * until a key.
 */
#include "magazine/screen/screens.h"

#include <cstring>

#include "formats/crunched/crunched_screen.h"
#include "magazine/issue/screens.h"
#include "magazine/screen/console.h"
#include "magazine/screen/delays.h"
#include "magazine/screen/key_input.h"
#include "magazine/screen/prompt.h"
#include "magazine/screen/screen_slots.h"
#include "runtime/video_bios.h"

namespace {
constexpr int kPromptColumn = 20;

// Drawn, saved, and risen from the bottom edge onto a cleared screen.
void SlideInCrunched(const uint8_t* screen, uint16_t size) {
  ClearScreen();
  DecodeCrunchedScreen(screen, size, TextScreen());
  // The slide copies from a slot, so the decoded page goes there before the screen is cleared.
  // This overwrites whatever kMenuSlot held and leaves it empty afterwards.
  SaveScreen(kMenuSlot);
  ClearScreen();
  SlideInScreen(kMenuSlot, kFromBottom);
  DisposeScreen(kMenuSlot);
}

void ShowRawScreenWithPrompt(const uint8_t* screen, int promptRow) {
  DrawRawScreen(screen);
  MoveCursor(kPromptColumn, promptRow);
  PressEnterPrompt();
}
}  // namespace

void ShowIntroScreen() {
  SlideInCrunched(IntroScreen(), kIntroScreenSize);
  DelayMs(2000);
}

void ShowClosingScreen() {
  SlideInCrunched(ClosingScreen(), kClosingScreenSize);
  GetKey();
}

void DrawHelpScreen() {
  // Saves nothing first: a caller that wants the covered screen back must save it beforehand.
  DecodeCrunchedScreen(HelpScreen(), kHelpScreenSize, TextScreen());
}

void ShowNotesScreen() {
  ShowRawScreenWithPrompt(NotesScreen(), 25);
}
void ShowContactScreen() {
  ShowRawScreenWithPrompt(ContactScreen(), 24);
}
void ShowGreetingsScreen() {
  ShowRawScreenWithPrompt(GreetingsScreen(), 24);
}

void DrawRawScreen(const unsigned char* screen) {
  ClearScreen();
  std::memcpy(TextScreen(), screen, runtime::kPageBytes);
}
