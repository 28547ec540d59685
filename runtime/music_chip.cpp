/*
 * Forwards to the bound machine; chip writes and resets take the lock that rendering also takes.
 */
#include "runtime/music_chip.h"

#include "runtime/inside/bound_machine.h"

namespace runtime {

void WriteOplRegister(int reg, int value) {
  Pc().opl.write(reg, value);
}
void ResetOpl() {
  Pc().opl.reset();
}
TimerTick HookTimerTick(TimerTick tick) {
  return Pc().sound.hookTimer(tick);
}

}  // namespace runtime
