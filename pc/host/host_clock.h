#pragma once
// The host's steady clock, which the virtual PC's real clock runs on.
#include <cstdint>

namespace pc::host {

// Microseconds since some fixed moment of this run; never goes backwards.
uint64_t steadyUs();
// Sleeps until steadyUs() has reached `us`.
void sleepUntilSteadyUs(uint64_t us);

}  // namespace pc::host
