/*
 * Reads keys from the bound machine's keyboard buffer.
 */
#include "runtime/keyboard.h"

#include "runtime/bound_machine.h"

namespace runtime {
uint16_t ReadKey() {
  Pc().waitKey();
  // The wait can end with the buffer still empty; Esc is answered then, without a pop.
  if (Pc().keyboard.empty()) return pc::key::kEsc;
  return Pc().keyboard.pop();
}
bool KeyAvailable() {
  return Pc().keyWaiting();
}
void FlushKeyBuffer() {
  Pc().keyboard.flush();
}

}  // namespace runtime
