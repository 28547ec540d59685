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
  void tone(uint64_t nowUs, unsigned hz);
  void off(uint64_t nowUs) { tone(nowUs, 0); }
  unsigned hz() const { return hz_; }
  // Takes the changes since the last call (the audio side consumes them).
  std::vector<SpeakerEvent> takeEvents();

 private:
  std::mutex mutex_;
  unsigned hz_ = 0;
  std::vector<SpeakerEvent> events_;
};

}  // namespace pc
