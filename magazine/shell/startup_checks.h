#pragma once
// The start-up check sequence: the start-up screen, the data file deciphered, the companion files
// unpacked and tested.
#include <cstdint>

void RunStartupChecks();

// The sizes of the screen saver and fonts one to six as the build made them.
extern const uint32_t ExpectedCompanionSizes[7];
