// The sound's cost: how much faster than real time each of AdPlug's OPL2 emulators plays the
// issue's song (Woody's also as the virtual PC renders it), and the share of one core the virtual
// PC's sound output takes while the song plays (the goal: at most 2 %).
#include <adplug/emuopl.h>
#include <adplug/fprovide.h>
#include <adplug/hsc.h>
#include <adplug/kemuopl.h>
#include <adplug/nemuopl.h>
#include <adplug/wemuopl.h>
#include <benchmark/benchmark.h>
#include <binstr.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "formats/issue_file/issue_content.h"
#include "magazine/issue/current_issue.h"
#include "magazine/issue/song.h"
#include "magazine/media/music.h"
#include "pc/machine.h"
#include "runtime/binding.h"

namespace {

constexpr int kRate = pc::SoundOutput::kSampleRate;

// The issue's song, from the issue file the build made. Read on first use: the current issue is
// another file's static, not yet made while this file's statics are.
bool ReadIssueOnce() {
  static const bool read = [] {
    std::ifstream in(VELK_ISSUE_FILE, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    formats::IssueContent content;
    std::string error;
    if (!formats::ReadIssue(bytes.data(), bytes.size(), content, error)) return false;
    SetCurrentIssue(std::move(content));
    return true;
  }();
  return read;
}

class SongInMemory : public CFileProvider {
 public:
  binistream* open(std::string) const override {
    ReadIssueOnce();
    return new binisstream(const_cast<uint8_t*>(SongModule()), SongModuleSize());
  }
  void close(binistream* f) const override { delete f; }
};

// Plays ten seconds of the song per iteration on `opl`, `channels` samples a frame.
void PlaySong(benchmark::State& state, Copl& opl, int channels) {
  ChscPlayer player(&opl);
  if (!player.load("song.hsc", SongInMemory())) {
    state.SkipWithError("the song does not load");
    return;
  }
  std::vector<short> buffer(static_cast<size_t>(kRate) * channels);
  const int seconds = 10;
  uint64_t n = 0;
  for (auto _ : state) {
    uint64_t end = n + static_cast<uint64_t>(seconds * 18.2);
    for (; n < end; ++n) {
      player.update();
      uint64_t frames = pc::SoundOutput::tickSample(n + 1) - pc::SoundOutput::tickSample(n);
      opl.update(buffer.data(), static_cast<int>(frames));
    }
    benchmark::DoNotOptimize(buffer.data());
  }
  // Seconds of song per second of processor: the real-time factor.
  state.counters["x_real_time"] =
      benchmark::Counter(double(seconds) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Emulator_Woody(benchmark::State& state) {
  CWemuopl opl(kRate, true, false);
  PlaySong(state, opl, 1);
}
void BM_Emulator_Nuked(benchmark::State& state) {
  CNemuopl opl(kRate);  // always stereo
  PlaySong(state, opl, 2);
}
void BM_Emulator_MameOpl2(benchmark::State& state) {
  CEmuopl opl(kRate, true, false);
  opl.settype(Copl::TYPE_OPL2);
  PlaySong(state, opl, 1);
}
void BM_Emulator_Ken(benchmark::State& state) {
  // One instance a process: its state is global.
  CKemuopl opl(kRate, true, false);
  PlaySong(state, opl, 1);
}
// Woody's emulator as the virtual PC's chip renders it (pc::RenderWoody): the same samples.
class MachineChip : public Copl {
 public:
  void write(int reg, int val) override { chip_.write(reg, val); }
  void init() override { chip_.reset(); }
  void update(short* buf, int samples) override {
    chip_.render(buf, static_cast<std::size_t>(samples));
  }

 private:
  pc::OplChip chip_;
};
void BM_Emulator_Woody_AsTheMachineRendersIt(benchmark::State& state) {
  MachineChip opl;
  PlaySong(state, opl, 1);
}
BENCHMARK(BM_Emulator_Woody)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Emulator_Woody_AsTheMachineRendersIt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Emulator_Nuked)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Emulator_MameOpl2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Emulator_Ken)->Unit(benchmark::kMillisecond);

// The virtual PC's sound output as a front end pulls it while the magazine sits in its menu:
// the song playing, pulled in pieces of 1,024 samples as an audio device asks for them.
void BM_SoundOutputWhileTheSongPlays(benchmark::State& state) {
  if (!ReadIssueOnce()) {
    state.SkipWithError("the issue file does not read");
    return;
  }
  pc::Machine machine;
  runtime::BindMachine(&machine);
  InitPlayer(0);
  UseModule(SongModule(), SongModuleSize());
  StartMusic();
  std::vector<int16_t> buffer(1024);
  const size_t perIteration = static_cast<size_t>(kRate);  // one second of sound
  for (auto _ : state) {
    for (size_t done = 0; done < perIteration; done += buffer.size())
      machine.sound.render(buffer.data(), buffer.size());
    benchmark::DoNotOptimize(buffer.data());
  }
  DonePlayer();
  runtime::BindMachine(nullptr);
  // Share of one core that playing in real time takes, in percent: 100 times the seconds of
  // processor per second of sound (an inverted rate is the seconds over the value).
  state.counters["core_percent"] =
      benchmark::Counter(double(state.iterations()) / 100.0,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["x_real_time"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SoundOutputWhileTheSongPlays)->Unit(benchmark::kMillisecond);

}  // namespace
