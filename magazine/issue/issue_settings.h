#pragma once
// Settings of the current issue: the data file's scrambling key, the organisers' command-line
// switch for the build mode, and the data file's own name.
#include <string_view>

// The key the data file is enciphered with: eight characters, used as 8-bit values.
std::string_view ScrambleKey();
// The parameter that selects the build mode, in upper case.
std::string_view BuildSwitch();
// The data file's DOS name (VELK-TWO.DAT).
const char* DataFileName();
