#include "magazine/navigation/tall_screen.h"

#include <algorithm>
#include <cstring>

#include "magazine/issue/screens.h"
#include "magazine/navigation/menu_engine.h"
#include "magazine/screen/console.h"
#include "magazine/screen/prompt.h"
#include "magazine/screen/screens.h"
#include "runtime/video.h"

namespace {
constexpr int kRowBytes = runtime::kColumns * 2;
constexpr int kPageRows = runtime::kRows;

// The second piece's last row is blank and stays off screen.
constexpr int16_t kLastPositions[4] = {57, 84, 41, 60};
static_assert(kLastPositions[0] + kPageRows <= kTallScreenRows[0]);
static_assert(kLastPositions[1] + kPageRows <= kTallScreenRows[1]);
static_assert(kLastPositions[2] + kPageRows <= kTallScreenRows[2]);
static_assert(kLastPositions[3] + kPageRows <= kTallScreenRows[3]);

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

const TallScreen TallScreens[4] = {
    {TallScreen1, kLastPositions[0]},
    {TallScreen2, kLastPositions[1]},
    {TallScreen3, kLastPositions[2]},
    {TallScreen4, kLastPositions[3]},
};

void ViewTallScreen(const TallScreen& screen) {
  int16_t p = 0;
  uint8_t key = 0;
  do {
    std::memcpy(TextScreen(), screen.image + p * kRowBytes, runtime::kPageBytes);
    key = UpperCaseKey(GetKey());
    p = NextPosition(p, screen.lastPosition, key);
  } while (key != 27 && key != 13);
}

void ShowRequestScreen() {
  DrawRawScreen(RequestScreen);  // clears first, so the prompt goes on row 1
  PressEnterPrompt();
}
