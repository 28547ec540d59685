#pragma once
// The start-up check sequence: the start-up screen, the data file deciphered, the companion files
// unpacked and tested.
#include <cstdint>

void RunStartupChecks();

// The unpacker's bytes at the end of the working file, which the start-up copies into
// velkdata.exe.
inline constexpr uint32_t kUnpackerBytes = 111'675;

// The sizes of the screen saver and fonts one to six as the build made them.
uint32_t ExpectedCompanionSize(int index);
