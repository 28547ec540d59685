#pragma once
// The BIOS keyboard services (INT 16h) and the buffer they read.
#include <cstdint>

namespace runtime {

// Read key (AH=00h): waits for a key; the scan code in the high byte, the character in the low
// byte. A program being closed reads Esc.
uint16_t ReadKey();
// Key status (AH=01h): a key waits in the buffer.
bool KeyAvailable();
// The buffer emptied, its head set to its tail.
void FlushKeyBuffer();

}  // namespace runtime
