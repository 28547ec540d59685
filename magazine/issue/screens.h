#pragma once
// The current issue's stored screens. The crunched screens' sizes are the program's; the tall
// screens are the (see tall_screen.h).
#include <cstdint>

#include "formats/issue_file/issue_content.h"

inline constexpr uint16_t kIntroScreenSize = formats::kIntroScreenBytes;
inline constexpr uint16_t kClosingScreenSize = formats::kClosingScreenBytes;
inline constexpr uint16_t kStatusScreenSize = formats::kStatusScreenBytes;
inline constexpr uint16_t kHelpScreenSize = formats::kHelpScreenBytes;

// Crunched screens, each of its exact length.
const uint8_t* IntroScreen();
const uint8_t* ClosingScreen();
const uint8_t* StatusScreen();
const uint8_t* HelpScreen();

// Raw screens of 4000 bytes.
const uint8_t* NotesScreen();
const uint8_t* ContactScreen();
const uint8_t* GreetingsScreen();
const uint8_t* ArticleHeaderScreen();
const uint8_t* RequestScreen();
