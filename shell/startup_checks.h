#pragma once
// The start-up check sequence: the start-up screen, the data file deciphered, the companion files
// unpacked and tested.
void RunStartupChecks();
