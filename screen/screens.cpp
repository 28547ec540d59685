#include "screen/screens.h"

#include <cstring>

#include "pc/text_video.h"
#include "screen/console.h"

// The art arrives with the stored screens; until then the closing screen only waits for its key.
void ShowIntroScreen() {}
void ShowClosingScreen() { GetKey(); }
void DrawHelpScreen() {}
void ShowNotesScreen() {}
void ShowContactScreen() {}
void ShowGreetingsScreen() {}
void DrawRawScreen(const unsigned char* screen) {
  ClearScreen();
  std::memcpy(TextScreen(), screen, pc::kPageBytes);
}
