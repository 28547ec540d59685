#pragma once
// The tall screen viewer: art taller than the screen, 25 rows at a time.
#include <cstddef>
#include <cstdint>

struct TallScreen {
  const uint8_t* image;  // 160 bytes a row
  int16_t lastPosition;  // the image row shown on screen row 1 on the last page
};

// The current issue's tall screen `index` (its menus open only those it holds).
TallScreen TallScreenOf(std::size_t index);
std::size_t TallScreenCount();

// Shows the piece from its top until Esc or Enter; the screen is left showing the art.
void ViewTallScreen(const TallScreen& screen);
// The request screen with the press-enter prompt on its top row.
void ShowRequestScreen();
