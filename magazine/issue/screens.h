#pragma once
// The stored screens, built from the art in content/screens.
#include <cstdint>

inline constexpr uint16_t kIntroScreenSize = 940;
inline constexpr uint16_t kClosingScreenSize = 1882;
inline constexpr uint16_t kStatusScreenSize = 1623;
inline constexpr uint16_t kHelpScreenSize = 716;
inline constexpr int kTallScreenRows[4] = {82, 110, 66, 85};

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

// Tall screens: 160 bytes a row.
extern const uint8_t TallScreen1[82 * 160];
extern const uint8_t TallScreen2[110 * 160];
extern const uint8_t TallScreen3[66 * 160];
extern const uint8_t TallScreen4[85 * 160];
