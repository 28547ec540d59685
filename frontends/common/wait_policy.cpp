#include "frontends/common/wait_policy.h"

#include <algorithm>

#include "pc/hardware/board.h"

namespace frontends {

bool WaitPolicy::waitOver(const pc::Board& m, pc::WaitKind why) {
  return m.closing() || (why == pc::WaitKind::Key && !m.keyboard.empty());
}

uint64_t WaitPolicy::wakeUs(const pc::Board& m, pc::WaitKind why, uint64_t deadlineUs,
                            uint64_t inputDeadlineUs, bool still) const {
  uint64_t nextFrame =
      still && why == pc::WaitKind::Key ? m.nowUs() + kIdleWakeUs : pacer_.nextFrameUs(m);
  uint64_t until = why == pc::WaitKind::Key ? nextFrame : std::min(deadlineUs, nextFrame);
  if (inputDeadlineUs) until = std::min(until, std::max(inputDeadlineUs, m.nowUs()));
  return until;
}

bool WaitPolicy::presentDue(const pc::Board& m) {
  if (!pacer_.frameDue(m)) return false;
  // The shortest wall time between two frames shown: the display's refresh when it is slower
  // than the machine's, and on the virtual clock (which runs ahead) the machine's too. A tenth
  // off, so that frames that fall on the refresh are not skipped for a little jitter.
  int hz = m.refreshHz();
  if (displayHz_ > 0 && displayHz_ < hz) hz = displayHz_;
  bool limit = hz < m.refreshHz() || m.clock.kind() == pc::ClockKind::Virtual;
  auto now = std::chrono::steady_clock::now();
  if (limit && now - lastPresent_ < std::chrono::microseconds(900000 / hz)) return false;
  lastPresent_ = now;
  return true;
}

void WaitPolicy::pump(WaitHost& host, pc::Board& m, pc::WaitKind why, uint64_t deadlineUs) {
  host.takeInput(m);
  if (waitOver(m, why)) return;
  if (m.clock.kind() == pc::ClockKind::Real && why == pc::WaitKind::Key) {
    // Only the program changes the display while it waits for a key, unless something blinks:
    // once the frame is shown as it stands, the front end sleeps until input (or a while),
    // instead of waking for every retrace with nothing to draw.
    bool shown = presentDue(m);
    if (shown) host.present(m);
    bool still = shown && pacer_.unchangedAt(pacer_.frame()) && FramePacer::timeless(m);
    uint64_t until = wakeUs(m, why, deadlineUs, host.inputDeadlineUs(), still);
    uint64_t now = m.nowUs();
    if (until > now) host.awaitInput(m, until - now);
    return;
  }
  uint64_t until = wakeUs(m, why, deadlineUs, host.inputDeadlineUs());
  if (m.clock.kind() == pc::ClockKind::Real) {
    // Sleep until the frame or the wait's end, waking at once for input.
    uint64_t now = m.nowUs();
    if (until > now && host.awaitInput(m, until - now) && m.nowUs() < until) return;
    m.clock.sleepUntil(until);
  } else if (why == pc::WaitKind::Key) {
    // The virtual clock stands still while the program waits for the reader.
    pacer_.frameDue(m);
    host.present(m);
    host.awaitInput(m, kKeyWaitSliceUs);
    host.settleInput(m);
    return;
  } else {
    m.clock.sleepUntil(until);
  }
  if (presentDue(m)) host.present(m);
}

}  // namespace frontends
