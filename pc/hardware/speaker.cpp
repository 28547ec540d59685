#include "pc/hardware/speaker.h"

namespace pc {

void Speaker::tone(uint64_t nowUs, unsigned hz) {
  std::lock_guard<std::mutex> lock(mutex_);
  hz_ = hz;
  if (events_.size() < 4096) events_.push_back({nowUs, hz});
}

std::vector<SpeakerEvent> Speaker::takeEvents() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<SpeakerEvent> out;
  out.swap(events_);
  return out;
}

}  // namespace pc
