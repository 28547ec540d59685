#pragma once
// How a front end that shows the display for real spends the program's waits: when a frame is
// presented, how long to sleep, and what ends a wait early. The decisions are separate from the
// sleeping so that a front end that cannot block (a browser's) can take them too; pump() is the
// whole policy for those that can.
#include <chrono>
#include <cstdint>

#include "frontends/common/frame_pacer.h"
#include "pc/front_end.h"

namespace pc {
class Board;
}

namespace frontends {

// What a blocking front end gives the policy.
class WaitHost {
 public:
  // Takes the input that is already there, without waiting.
  virtual void takeInput(pc::Board& m) = 0;
  // Waits up to `us` of wall time for input and takes it; true when some came.
  virtual bool awaitInput(pc::Board& m, uint64_t us) = 0;
  // Shows the display (skipping what did not change since the last frame shown).
  virtual void present(pc::Board& m) = 0;
  // A machine time by which the front end needs the pump back (a pending Esc), or 0.
  virtual uint64_t inputDeadlineUs() const { return 0; }
  // The clock stands still until a key comes: input waiting on time is resolved now.
  virtual void settleInput(pc::Board&) {}

 protected:
  ~WaitHost() = default;
};

class WaitPolicy {
 public:
  // The virtual clock stands still in a key wait: how long a pump then waits for the reader.
  static constexpr uint64_t kKeyWaitSliceUs = 100000;
  // A key wait on the real clock with nothing on the display to change: how long the front end
  // sleeps at most before it looks again (input ends the sleep at once).
  static constexpr uint64_t kIdleWakeUs = 250000;

  void pump(WaitHost& host, pc::Board& m, pc::WaitKind why, uint64_t deadlineUs);

  // A key ends a key wait; a close request ends any.
  static bool waitOver(const pc::Board& m, pc::WaitKind why);
  // The machine time to wake at: the next frame, or the wait's own end when sooner, or the
  // host's input deadline. In a key wait whose display has been shown as it stands and does not
  // move by itself (`still`), no frame is due until the program draws again: a while later.
  uint64_t wakeUs(const pc::Board& m, pc::WaitKind why, uint64_t deadlineUs,
                  uint64_t inputDeadlineUs, bool still = false) const;
  // True when a frame is due now and the display can take one (no more often than it refreshes,
  // and on a virtual clock that runs ahead, no more often than the wall's retraces).
  bool presentDue(const pc::Board& m);
  // The display's refresh rate; 0 or unknown: as fast as the machine's.
  void setDisplayHz(int hz) { displayHz_ = hz; }

  FramePacer& pacer() { return pacer_; }

 private:
  FramePacer pacer_;
  int displayHz_ = 0;
  std::chrono::steady_clock::time_point lastPresent_{};
};

}  // namespace frontends
