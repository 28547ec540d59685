#pragma once
// The sound output of the virtual PC: the OPL2 chip and the PC speaker mixed into one stream of
// samples that a front end pulls. The BIOS timer tick runs on this stream's time: the user
// timer-tick hook (interrupt 1Ch) is called once per 1/18.2 s of rendered sound, so music driven
// from it plays at the sound's own pace, on the real clock and on the virtual one alike.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "pc/hardware/opl_chip.h"
#include "pc/hardware/speaker.h"

namespace pc {

using TimerHook = void (*)();

class SoundOutput {
 public:
  static constexpr int kSampleRate = OplChip::kSampleRate;
  // The timer ticks 18.2 times a second: tick n falls on sample n * rate * 10 / 182.
  static constexpr uint64_t kTickNumerator = 10;
  static constexpr uint64_t kTickDenominator = 182;

  SoundOutput(OplChip& opl, Speaker& speaker) : opl_(opl), speaker_(speaker) {}

  // Installs the user timer-tick hook (nullptr: none) and gives back the one it replaces. The hook
  // runs on the thread that pulls the sound; it may also run once more just after being replaced.
  TimerHook hookTimer(TimerHook hook) { return hook_.exchange(hook); }

  // The next `frames` samples (mono, 16-bit, kSampleRate). One thread pulls at a time.
  void render(int16_t* out, std::size_t frames);
  // Lets `frames` samples of sound time pass unheard: the ticks run, nothing is synthesised.
  void skip(std::size_t frames);
  // Samples pulled or skipped so far.
  uint64_t position() const { return position_; }

  // The sample that plays at machine time `us`.
  static uint64_t sampleAt(uint64_t us) { return us * kSampleRate / 1000000; }
  // The sample on which timer tick `n` falls.
  static uint64_t tickSample(uint64_t n) {
    return n * kSampleRate * kTickNumerator / kTickDenominator;
  }

 private:
  void advance(int16_t* out, std::size_t frames);
  void mixSpeaker(int16_t* out, std::size_t frames);

  OplChip& opl_;
  Speaker& speaker_;
  std::atomic<TimerHook> hook_{nullptr};
  uint64_t position_ = 0;
  uint64_t nextTick_ = 0;
  // The speaker as the stream hears it: changes still to come, the tone now, the square's phase.
  std::vector<SpeakerEvent> pending_;
  unsigned speakerHz_ = 0;
  uint32_t speakerPhase_ = 0;
};

}  // namespace pc
