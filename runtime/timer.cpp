/*
 * Hands both pauses to the machine, whose waits can throw CloseRequest.
 */
#include "runtime/timer.h"

#include "runtime/inside/bound_machine.h"

namespace runtime {

void Delay(unsigned ms) {
  Pc().delayMs(ms);
}
void WaitRetrace() {
  Pc().waitRetrace();
}

}  // namespace runtime
