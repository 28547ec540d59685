#pragma once
// The BIOS keyboard services (INT 16h) and the buffer they read.
#include <cstdint>

#include "pc/hardware/scan_codes.h"

namespace runtime {

// Key values as a program reads them, from the PC's one table of keys: characters, and the scan
// codes the BIOS gives with a 0 character for the extended keys. A scan code is also the code of
// a typed character (72 is "H"), so a program that reads the two alike takes those letters for
// the keys.
namespace keys {
inline constexpr uint8_t kEnter = pc::key::kEnter & 0xFF;
inline constexpr uint8_t kEsc = pc::key::kEsc & 0xFF;
inline constexpr uint8_t kAltS = pc::scan::kAltS;
inline constexpr uint8_t kF1 = pc::scan::kF1;  // also ";"
inline constexpr uint8_t kHome = pc::scan::kHome;
inline constexpr uint8_t kUp = pc::scan::kUp;
inline constexpr uint8_t kPgUp = pc::scan::kPgUp;
inline constexpr uint8_t kEnd = pc::scan::kEnd;
inline constexpr uint8_t kDown = pc::scan::kDown;
inline constexpr uint8_t kPgDn = pc::scan::kPgDn;
}  // namespace keys

// Read key (AH=00h): waits for a key; the scan code in the high byte, the character in the low
// byte. A program being closed reads Esc.
uint16_t ReadKey();
// Key status (AH=01h): a key waits in the buffer.
bool KeyAvailable();
// The buffer emptied, its head set to its tail.
void FlushKeyBuffer();

}  // namespace runtime
