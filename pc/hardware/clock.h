#pragma once
// The virtual PC's clock. Real: wall time, waits sleep. Virtual: time moves only when a wait
// jumps it to the wait's end, so runs take no wall time and are the same every time.
#include <cstdint>

namespace pc {

enum class ClockKind { Real, Virtual };

class Clock {
 public:
  explicit Clock(ClockKind kind = ClockKind::Virtual);
  ClockKind kind() const { return kind_; }
  uint64_t nowUs() const;
  // Lets time pass up to `us` (never backwards): sleeps on the real clock, jumps on the virtual.
  void sleepUntil(uint64_t us);
  // The end of the next retrace strictly after `us`, at `hz` refreshes a second.
  static uint64_t nextRetraceUs(uint64_t us, int hz);

 private:
  ClockKind kind_;
  uint64_t virtualUs_ = 0;
  uint64_t startUs_;  // the host's steady clock when this clock started
};

}  // namespace pc
