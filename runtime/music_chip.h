#pragma once
// The AdLib FM chip at 388h and the timer tick that drives a player.
namespace runtime {

// Register `reg` := `value`, as an index write to 388h and a data write to 389h.
void WriteOplRegister(int reg, int value);
// Every register back to zero, every operator silent.
void ResetOpl();
// The timer interrupt's hook (INT 08h, 18.2 times a second of sound played): installs `tick`
// and answers the one it replaces. The tick runs beside the program, not inside its waits.
using TimerTick = void (*)();
TimerTick HookTimerTick(TimerTick tick);

}  // namespace runtime
