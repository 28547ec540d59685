#include "magazine/navigation/tall_screen.h"

#include <algorithm>
#include <cstring>

#include "magazine/issue/current_issue.h"
#include "magazine/issue/screens.h"
#include "magazine/navigation/menu_engine.h"
#include "magazine/screen/console.h"
#include "magazine/screen/key_input.h"
#include "magazine/screen/prompt.h"
#include "magazine/screen/screens.h"
#include "runtime/video_bios.h"

namespace {
constexpr int kRowBytes = runtime::kColumns * 2;
constexpr int kPageRows = runtime::kRows;

int16_t NextPosition(int16_t p, int16_t last, uint8_t key) {
  switch (key) {
    case keys::kHome:
      return p > 0 ? 0 : p;
    case keys::kEnd:
      return p < last ? last : p;
    case keys::kPgDn:
      return p < last ? std::min<int16_t>(static_cast<int16_t>(p + kPageRows), last) : p;
    case keys::kPgUp:
      return p > 0 ? std::max<int16_t>(static_cast<int16_t>(p - kPageRows), 0) : p;
    case keys::kDown:
      return p < last ? static_cast<int16_t>(p + 1) : p;
    case keys::kUp:
      return p > 0 ? static_cast<int16_t>(p - 1) : p;
    default:
      return p;
  }
}
}  // namespace

// The last positions are the issue's: each piece's rows less a page, or fewer where its last rows
// stay off screen (the issue file's reader checks that every page lies inside the piece).
TallScreen TallScreenOf(std::size_t index) {
  const formats::TallPiece& t = CurrentIssue().tallScreens.at(index);
  return {t.image.data(), static_cast<int16_t>(t.lastPosition)};
}

std::size_t TallScreenCount() {
  return CurrentIssue().tallScreens.size();
}

void ViewTallScreen(const TallScreen& screen) {
  int16_t p = 0;
  uint8_t key = 0;
  do {
    std::memcpy(TextScreen(), screen.image + p * kRowBytes, runtime::kPageBytes);
    key = UpperCaseKey(GetKey());
    p = NextPosition(p, screen.lastPosition, key);
  } while (key != keys::kEsc && key != keys::kEnter);
}

void ShowRequestScreen() {
  DrawRawScreen(RequestScreen());  // clears first, so the prompt goes on row 1
  PressEnterPrompt();
}
