/*
 * Passes each call to the machine Pc() returns and keeps no state of its own, so a mode set here
 * governs the window moves and stores that follow.
 */
#include "runtime/vbe.h"

#include "pc/bios/vbe.h"
#include "runtime/inside/bound_machine.h"

namespace runtime {

uint16_t VbeSetMode(uint16_t mode) {
  return pc::VbeSetMode(Pc(), mode);
}
uint16_t VbeModeInformation(uint16_t mode, uint8_t block[256]) {
  return pc::VbeModeInformation(Pc(), mode, block);
}
void CallWindowFunction(uint32_t entry, uint16_t position) {
  Pc().vesa.callWindowFunction(entry, 0, 0, position);
}
void StoreVideoBytes(uint16_t offset, const uint8_t* bytes, uint32_t count) {
  Pc().vesa.store(offset, bytes, count);
}

}  // namespace runtime
