/*
 * Queues tone changes in time order under a mutex, for the sound side to drain in one swap.
 */
#include "pc/hardware/speaker.h"

#include <algorithm>

namespace pc {

void Speaker::tone(uint64_t nowUs, unsigned hz) {
  std::lock_guard<std::mutex> lock(mutex_);
  // On at 5000 and off at 5200 records the off at 6000.
  if (hz == 0 && hz_ != 0) nowUs = std::max(nowUs, onUs_ + kShortestSoundUs);
  nowUs = std::max(nowUs, lastUs_);
  if (hz != 0 && hz_ == 0) onUs_ = nowUs;
  hz_ = hz;
  lastUs_ = nowUs;
  if (events_.size() < 4096) events_.push_back({nowUs, hz});
}

std::vector<SpeakerEvent> Speaker::takeEvents() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<SpeakerEvent> out;
  out.swap(events_);
  return out;
}

}  // namespace pc
