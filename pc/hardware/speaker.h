#pragma once
// The PC speaker: a square tone on or off. Changes are kept with their time so that the sound
// output can place them sample-exactly.
#include <cstdint>
#include <mutex>
#include <vector>

namespace pc {

struct SpeakerEvent {
  uint64_t timeUs;
  unsigned hz;  // 0: off
};

class Speaker {
 public:
  // A tone switched off sooner than this after it was switched on still moves the cone once:
  // it sounds for this long, a click rather than nothing.
  static constexpr uint64_t kShortestSoundUs = 1000;

  void tone(uint64_t nowUs, unsigned hz);
  void off(uint64_t nowUs) { tone(nowUs, 0); }
  unsigned hz() const { return hz_; }
  // Takes the changes since the last call (the audio side consumes them).
  std::vector<SpeakerEvent> takeEvents();

 private:
  std::mutex mutex_;
  unsigned hz_ = 0;
  uint64_t onUs_ = 0;    // when the tone now sounding was switched on
  uint64_t lastUs_ = 0;  // the last change's time: changes stay in order
  std::vector<SpeakerEvent> events_;
};

}  // namespace pc
