// What waiting costs: the virtual clock takes no wall time for a whole walk's worth of waits, and
// the real clock sleeps through them (processor time per wall second stays near zero).
#include <benchmark/benchmark.h>

#include <ctime>

#include "pc/machine.h"

namespace {
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A minute of the magazine's waiting: retrace-paced frames and delays, on the virtual clock.
void BM_VirtualMinuteOfWaits(benchmark::State& state) {
  for (auto _ : state) {
    pc::Machine m(pc::ClockKind::Virtual);
    for (int i = 0; i < 70 * 30; ++i) m.waitRetrace();
    for (int i = 0; i < 300; ++i) m.delayMs(100);
    benchmark::DoNotOptimize(m.nowUs());
  }
}
BENCHMARK(BM_VirtualMinuteOfWaits);

// Real-clock idling: 70 retrace waits a second, as the article viewer's glow does.
void BM_RealClockIdle(benchmark::State& state) {
  double cpu = 0, wall = 0;
  for (auto _ : state) {
    pc::Machine m(pc::ClockKind::Real);
    double c0 = CpuSeconds();
    uint64_t t0 = m.nowUs();
    for (int i = 0; i < 35; ++i) m.waitRetrace();
    cpu += CpuSeconds() - c0;
    wall += static_cast<double>(m.nowUs() - t0) * 1e-6;
  }
  state.counters["cpu_per_wall_second"] = cpu / wall;
}
BENCHMARK(BM_RealClockIdle)->Iterations(4)->Unit(benchmark::kMillisecond);
}  // namespace
