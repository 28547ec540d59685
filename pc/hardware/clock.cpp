/*
 * Machine time runs in microseconds from zero: host steady time less its value at construction, or
 * a counter that only sleepUntil moves.
 */
#include "pc/hardware/clock.h"

#include "pc/host/host_clock.h"

namespace pc {

Clock::Clock(ClockKind kind) : kind_(kind), startUs_(host::steadyUs()) {}

uint64_t Clock::nowUs() const {
  if (kind_ == ClockKind::Virtual) return virtualUs_;
  return host::steadyUs() - startUs_;
}

void Clock::sleepUntil(uint64_t us) {
  if (kind_ == ClockKind::Virtual) {
    if (us > virtualUs_) virtualUs_ = us;
    return;
  }
  // Deadlines count from this clock's start, so adding it back gives host time.
  host::sleepUntilSteadyUs(startUs_ + us);
}

uint64_t Clock::nextRetraceUs(uint64_t us, int hz) {
  // Frame n ends at ceil(n * 1e6 / hz) microseconds.
  uint64_t n = us * static_cast<uint64_t>(hz) / 1000000 + 1;
  // At 70 Hz, us = 0 gives n = 1 and 14286; us = 14286 gives n = 2 and 28572.
  uint64_t t = (n * 1000000 + static_cast<uint64_t>(hz) - 1) / static_cast<uint64_t>(hz);
  while (t <= us) t = (++n * 1000000 + static_cast<uint64_t>(hz) - 1) / static_cast<uint64_t>(hz);
  return t;
}

}  // namespace pc
