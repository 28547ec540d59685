#pragma once
// The stored screens, built from the art of its content folder's screens/. The crunched
// screens' sizes are the program's; the tall screens' rows are the (its issue.txt).
#include <cstdint>

inline constexpr uint16_t kIntroScreenSize = 940;
inline constexpr uint16_t kClosingScreenSize = 1882;
inline constexpr uint16_t kStatusScreenSize = 1623;
inline constexpr uint16_t kHelpScreenSize = 716;
// The rows of each tall screen, and the position of its last page (the image row shown on top).
extern const int kTallScreenRows[4];
extern const int16_t kTallScreenLastPositions[4];

// Crunched screens, each of its exact length.
extern const uint8_t IntroScreen[kIntroScreenSize];
extern const uint8_t ClosingScreen[kClosingScreenSize];
extern const uint8_t StatusScreen[kStatusScreenSize];
extern const uint8_t HelpScreen[kHelpScreenSize];

// Raw screens of 4000 bytes.
extern const uint8_t NotesScreen[4000];
extern const uint8_t ContactScreen[4000];
extern const uint8_t GreetingsScreen[4000];
extern const uint8_t ArticleHeaderScreen[4000];
extern const uint8_t RequestScreen[4000];

// Tall screens: 160 bytes a row, TallScreenRows of them.
extern const uint8_t TallScreen1[];
extern const uint8_t TallScreen2[];
extern const uint8_t TallScreen3[];
extern const uint8_t TallScreen4[];
