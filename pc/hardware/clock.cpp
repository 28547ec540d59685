/*
 * Counts microseconds from construction, read from steady_clock for the real kind or from a
 * counter that only sleepUntil moves for the virtual one.
 */
#include "pc/hardware/clock.h"

#include <thread>

namespace pc {

Clock::Clock(ClockKind kind) : kind_(kind), start_(std::chrono::steady_clock::now()) {}

uint64_t Clock::nowUs() const {
  if (kind_ == ClockKind::Virtual) return virtualUs_;
  auto d = std::chrono::steady_clock::now() - start_;
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(d).count());
}

void Clock::sleepUntil(uint64_t us) {
  if (kind_ == ClockKind::Virtual) {
    if (us > virtualUs_) virtualUs_ = us;
    return;
  }
  std::this_thread::sleep_until(start_ + std::chrono::microseconds(us));
}

uint64_t Clock::nextRetraceUs(uint64_t us, int hz) {
  // Frame n ends at ceil(n * 1e6 / hz) microseconds.
  uint64_t n = us * static_cast<uint64_t>(hz) / 1000000 + 1;
  // Rounded up: at 70 Hz, us = 14285 gives n = 1 and t = 14286, while us = 14286 gives n = 2 and t
  // = 28572.
  uint64_t t = (n * 1000000 + static_cast<uint64_t>(hz) - 1) / static_cast<uint64_t>(hz);
  while (t <= us) t = (++n * 1000000 + static_cast<uint64_t>(hz) - 1) / static_cast<uint64_t>(hz);
  return t;
}

}  // namespace pc
