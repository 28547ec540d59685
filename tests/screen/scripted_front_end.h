#pragma once
// A front end for tests of timed screens: keys arrive at set times of the virtual clock, and every
// wait is noted with what the machine showed when it began.
#include <cstdint>
#include <functional>
#include <vector>

#include "pc/front_end.h"
#include "pc/machine.h"

struct TimedKey {
  uint64_t atMs;
  uint8_t character, scanCode;
};

struct NotedWait {
  pc::WaitKind why;
  uint64_t startUs, deadlineUs;
};

class ScriptedFrontEnd : public pc::FrontEnd {
 public:
  explicit ScriptedFrontEnd(std::vector<TimedKey> keys) : keys_(std::move(keys)) {}
  // Called at the start of every wait, before time moves.
  std::function<void(pc::Board&, const NotedWait&)> onWait;
  std::vector<NotedWait> waits;

  void pump(pc::Board& m, pc::WaitKind why, uint64_t deadlineUs) override {
    NotedWait w{why, m.nowUs(), deadlineUs};
    waits.push_back(w);
    if (onWait) onWait(m, w);
    uint64_t until = deadlineUs;
    if (why == pc::WaitKind::Key) {
      if (next_ >= keys_.size()) return m.requestClose();
      until = std::max(m.nowUs(), keys_[next_].atMs * 1000);
    } else if (next_ < keys_.size()) {
      until = std::min(until, std::max(m.nowUs(), keys_[next_].atMs * 1000));
    }
    m.clock.sleepUntil(until);
    while (next_ < keys_.size() && keys_[next_].atMs * 1000 <= m.nowUs()) {
      m.keyboard.push(keys_[next_].character, keys_[next_].scanCode);
      ++next_;
    }
  }

 private:
  std::vector<TimedKey> keys_;
  size_t next_ = 0;
};

inline constexpr TimedKey EnterAt(uint64_t ms) {
  return {ms, 13, 0x1C};
}
inline constexpr TimedKey EscAt(uint64_t ms) {
  return {ms, 27, 0x01};
}
