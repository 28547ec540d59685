#include "magazine/navigation/global_keys.h"

#include "magazine/menu_state/menu_state.h"
#include "magazine/navigation/font_keys.h"
#include "magazine/screen/console.h"
#include "magazine/screen/key_input.h"
#include "magazine/screen/prompt.h"
#include "magazine/screen/screen_slots.h"
#include "magazine/screen/screens.h"

namespace {
constexpr int kHelpPromptRow = 20;

// The help over whatever the caller shows; slot 2 keeps the caller's screen and is kept for the
// next time.
void ShowHelp() {
  SaveScreen(kHelpSlot);
  ClearScreen();
  DrawHelpScreen();
  MoveCursor(1, kHelpPromptRow);
  PressEnterPrompt();
  LastKey = ' ';
  SlideInScreen(kHelpSlot, kFromLeft);
}
}  // namespace

void HandleGlobalKey() {
  // Each test on its own, in this order; no action leaves a key that a later test takes.
  if (LastKey >= '0' && LastKey <= '6') RunFontKey(static_cast<char>(LastKey));
  if (LastKey == keys::kAltS) RunScreenSaverKey();
  if (LastKey == keys::kF1) ShowHelp();
}
