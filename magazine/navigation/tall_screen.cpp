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
constexpr int RowBytes = 160;
constexpr int PageRows = 25;

// The second piece's last row is blank and stays off screen.
constexpr int16_t LastPositions[4] = {57, 84, 41, 60};
static_assert(LastPositions[0] + PageRows <= TallScreenRows[0]);
static_assert(LastPositions[1] + PageRows <= TallScreenRows[1]);
static_assert(LastPositions[2] + PageRows <= TallScreenRows[2]);
static_assert(LastPositions[3] + PageRows <= TallScreenRows[3]);

int16_t NextPosition(int16_t p, int16_t last, uint8_t key) {
  switch (key) {
    case KeyHome:
      return p > 0 ? 0 : p;
    case KeyEnd:
      return p < last ? last : p;
    case KeyPgDn:
      return p < last ? std::min<int16_t>(static_cast<int16_t>(p + PageRows), last) : p;
    case KeyPgUp:
      return p > 0 ? std::max<int16_t>(static_cast<int16_t>(p - PageRows), 0) : p;
    case KeyDown:
      return p < last ? static_cast<int16_t>(p + 1) : p;
    case KeyUp:
      return p > 0 ? static_cast<int16_t>(p - 1) : p;
    default:
      return p;
  }
}
}  // namespace

const TallScreen TallScreens[4] = {
    {TallScreen1, LastPositions[0]},
    {TallScreen2, LastPositions[1]},
    {TallScreen3, LastPositions[2]},
    {TallScreen4, LastPositions[3]},
};

void ViewTallScreen(const TallScreen& screen) {
  int16_t p = 0;
  uint8_t key = 0;
  do {
    std::memcpy(TextScreen(), screen.image + p * RowBytes, runtime::kPageBytes);
    key = UpperCaseKey(GetKey());
    p = NextPosition(p, screen.lastPosition, key);
  } while (key != 27 && key != 13);
}

void ShowRequestScreen() {
  DrawRawScreen(RequestScreen);  // clears first, so the prompt goes on row 1
  PressEnterPrompt();
}
