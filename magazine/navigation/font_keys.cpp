#include "magazine/navigation/font_keys.h"

#include <string>

#include "magazine/media/music.h"
#include "magazine/navigation/global_keys.h"
#include "magazine/navigation/main_menu.h"
#include "magazine/screen/console.h"
#include "runtime/companion.h"

namespace {
constexpr int FontSlot = 3;
constexpr int FromBottom = 0;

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
  SaveScreen(FontSlot);
  if (digit == '5') {
    // The adapter's own set comes back with the mode; the music plays on.
    SetTextMode(3);
    CurrentFont = '0';
  } else {
    RunCompanion(FontCommand(digit));
    RestartMusic();
    CurrentFont = digit == '0' ? '5' : digit;
  }
  RestoreScreen(FontSlot);
  DisposeScreen(FontSlot);
}

void RunScreenSaverKey() {
  SaveScreen(FontSlot);
  RunCompanion("/c velkzine.exe");
  if (CurrentFont != '0') {
    RunCompanion(std::string("/c font") + CurrentFont + ".exe");
    RestartMusic();
  } else {
    SetTextMode(3);
  }
  SlideInScreen(FontSlot, FromBottom);
  DisposeScreen(FontSlot);
  LastKey = 'k';
}
