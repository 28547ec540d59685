#pragma once
// Settings of this issue fixed when the program is built: the data file's scrambling key and the
// organisers' command-line switch for the build mode. Both come from the description
// (issue.txt of its content folder), so an issue can change them without touching code.
#include <string_view>

// The key the data file is enciphered with: eight characters, used as 8-bit values.
std::string_view ScrambleKey();
// The parameter that selects the build mode, in upper case.
std::string_view BuildSwitch();
