/*
 * Answers the VBE calls from the machine's card, accepting mode 101h alone.
 */
#include "pc/vesa_bios.h"

#include "pc/machine.h"

namespace pc {

uint16_t VbeSetMode(Machine& machine, uint16_t bx) {
  // With no VESA BIOS, AX comes back as the caller set it.
  if (!machine.vesa.biosPresent) return 0x4F02;
  uint16_t mode = bx & 0x3FFF;
  // Bit 14 asks for a linear frame buffer, which is refused. BX 8101h passes as mode 101h with
  // memory kept.
  if (mode != kModeVesa101 || !machine.vesa.mode101 || (bx & 0x4000)) return kVbeFailed;
  machine.setVideoMode(mode, (bx & 0x8000) != 0);
  return kVbeOk;
}

uint16_t VbeModeInformation(const Machine& machine, uint16_t mode, uint8_t block[256]) {
  return machine.vesa.modeInformation(mode, block);
}

}  // namespace pc
