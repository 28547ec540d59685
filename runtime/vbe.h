#pragma once
// The VESA BIOS (INT 10h AH=4Fh) and the 64 KB window at A000h it moves over video memory.
#include <cstdint>

#include "pc/hardware/vesa.h"

namespace runtime {

inline constexpr uint32_t kVesaWindowBytes = pc::kVesaWindowBytes;

// Set mode (4F02h); answers AX.
uint16_t VbeSetMode(uint16_t mode);
// Return mode information (4F01h) into the 256-byte block; answers AX.
uint16_t VbeModeInformation(uint16_t mode, uint8_t block[256]);
// A far call of the window function the mode information named: window A to `position`, in
// granularity units.
void CallWindowFunction(uint32_t entry, uint16_t position);
// Bytes stored through the window at A000h:offset.
void StoreVideoBytes(uint16_t offset, const uint8_t* bytes, uint32_t count);

}  // namespace runtime
