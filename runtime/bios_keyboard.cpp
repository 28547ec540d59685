/*
 * Passes keyboard calls to the bound machine; on a closing one the read's wait can return without
 * a key.
 */
#include "runtime/bios_keyboard.h"

#include "pc/bios/keyboard_bios.h"
#include "runtime/inside/bound_machine.h"

namespace runtime {
uint16_t ReadKey() {
  Pc().waitKey();
  return pc::TakeKey(Pc());
}
bool KeyAvailable() {
  return pc::KeyStatus(Pc());
}
void FlushKeyBuffer() {
  Pc().keyboard.flush();
}

}  // namespace runtime
