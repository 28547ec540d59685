/*
 * Both functions count from steady_clock's own epoch, so steadyUs() plus a delay is a valid
 * deadline.
 */
#include "pc/host/host_clock.h"

#include <chrono>
#include <thread>

namespace pc::host {

uint64_t steadyUs() {
  auto since = std::chrono::steady_clock::now().time_since_epoch();
  // Truncates: 1999 ns gives 1.
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(since).count());
}

void sleepUntilSteadyUs(uint64_t us) {
  std::this_thread::sleep_until(
      std::chrono::steady_clock::time_point(std::chrono::microseconds(us)));
}

}  // namespace pc::host
