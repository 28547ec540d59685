#include "magazine/navigation/font_keys.h"

#include <string>

#include "magazine/media/music.h"
#include "magazine/menu_state/menu_state.h"
#include "magazine/screen/console.h"
#include "magazine/screen/screen_slots.h"
#include "runtime/companion.h"

char CurrentFont = 0;

namespace {

// The font program of a digit: 0 is the magazine's default set, font 5.
std::string FontCommand(char digit) {
  char program = digit == '0' ? '5' : digit;
  return std::string("/c font") + program + ".exe";
}

void RestartMusic() {
  FadeOutMusic();
  StartMusic();
}
}  // namespace

void RunFontKey(char digit) {
  SaveScreen(kFontSlot);
  if (digit == '5') {
    // The adapter's own set comes back with the mode; the music plays on.
    SetTextMode(3);
    CurrentFont = '0';
  } else {
    RunCompanion(FontCommand(digit));
    RestartMusic();
    CurrentFont = digit == '0' ? '5' : digit;
  }
  RestoreScreen(kFontSlot);
  DisposeScreen(kFontSlot);
}

void RunScreenSaverKey() {
  SaveScreen(kFontSlot);
  RunCompanion("/c velkzine.exe");
  if (CurrentFont != '0') {
    RunCompanion(std::string("/c font") + CurrentFont + ".exe");
    RestartMusic();
  } else {
    SetTextMode(3);
  }
  SlideInScreen(kFontSlot, kFromBottom);
  DisposeScreen(kFontSlot);
  LastKey = 'k';
}
