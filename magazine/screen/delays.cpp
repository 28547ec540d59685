/*
 * Passes both waits straight on to the runtime's timer functions.
 */
#include "magazine/screen/delays.h"

#include "runtime/timer.h"

void DelayMs(unsigned ms) {
  runtime::Delay(ms);
}
void WaitRetrace() {
  runtime::WaitRetrace();
}
