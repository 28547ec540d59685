#include "frontends/headless/headless_front_end.h"

#include <algorithm>

#include "frontends/common/signals.h"
#include "pc/hardware/board.h"

namespace frontends {

namespace {
const uint64_t kSignalPollUs = 50000;
}  // namespace

HeadlessFrontEnd::HeadlessFrontEnd(std::vector<ScriptWord> script, SnapHandler snap)
    : snap_(std::move(snap)) {
  for (ScriptWord& w : script)
    (w.kind == ScriptWord::Kind::TypeAhead ? typeAhead_ : script_).push_back(std::move(w));
  std::stable_sort(typeAhead_.begin(), typeAhead_.end(),
                   [](const ScriptWord& a, const ScriptWord& b) { return a.waitMs < b.waitMs; });
}

void HeadlessFrontEnd::typeAhead(pc::Board& m) {
  while (nextTypeAhead_ < typeAhead_.size() &&
         typeAhead_[nextTypeAhead_].waitMs * 1000 <= m.nowUs())
    m.keyboard.pushWord(typeAhead_[nextTypeAhead_++].key);
}

uint64_t HeadlessFrontEnd::nextTypeAheadUs() const {
  return nextTypeAhead_ < typeAhead_.size() ? typeAhead_[nextTypeAhead_].waitMs * 1000 : UINT64_MAX;
}

bool HeadlessFrontEnd::runWords(pc::Board& m, bool stopAtKey) {
  for (;;) {
    // A script wait holds the words after it, also when it is the script's last word.
    if (waiting_) {
      if (m.nowUs() < waitUntilUs_) return true;
      waiting_ = false;
    }
    if (next_ >= script_.size()) return false;
    const ScriptWord& w = script_[next_];
    if (w.kind == ScriptWord::Kind::Key && !stopAtKey) return true;
    ++next_;
    switch (w.kind) {
      case ScriptWord::Kind::Snap: {
        std::string e;
        if (!snap_(m, w.name, e) && error_.empty()) error_ = e;
        break;
      }
      case ScriptWord::Kind::Wait:
        waiting_ = true;
        waitUntilUs_ = m.nowUs() + w.waitMs * 1000;
        break;
      case ScriptWord::Kind::Key:
        m.keyboard.pushWord(w.key);
        return true;
      case ScriptWord::Kind::TypeAhead:  // kept apart, by their moments
        break;
    }
  }
}

void HeadlessFrontEnd::pump(pc::Board& m, pc::WaitKind why, uint64_t deadlineUs) {
  if (PollSignals(m)) signalled_ = true;
  if (m.closing()) return;
  typeAhead(m);
  if (why == pc::WaitKind::Key && !m.keyboard.empty()) return;
  // The script moves on only while the program waits with an empty keyboard buffer: blocked in a
  // key read, or letting time pass after finding no key waiting.
  bool idle = m.keyboard.empty() && (why == pc::WaitKind::Key || m.keyboard.polledEmpty);
  bool typeAheadLeft = nextTypeAhead_ < typeAhead_.size();
  if (idle) {
    bool more = runWords(m, true);
    if (!more && !waiting_ && !typeAheadLeft) {
      m.requestClose();
      return;
    }
    if (!m.keyboard.empty()) return;  // a key went in: let the program see it
  }
  // Let time pass to the wait's end, or to the end of a script wait or the moment of a
  // type-ahead key that comes first.
  uint64_t until = why == pc::WaitKind::Key ? UINT64_MAX : deadlineUs;
  if (waiting_) until = std::min(until, waitUntilUs_);
  until = std::min(until, nextTypeAheadUs());
  if (until == UINT64_MAX) {
    // Blocked on a key with nothing left to wait for: the script is used up.
    m.requestClose();
    return;
  }
  // On the real clock a long wait is slept in steps, so a signal ends the run at once.
  if (m.clock.kind() == pc::ClockKind::Real) until = std::min(until, m.nowUs() + kSignalPollUs);
  m.clock.sleepUntil(std::max(until, m.nowUs()));
  catchUpSound(m);
  typeAhead(m);
}

void HeadlessFrontEnd::sleepOutWait(pc::Board& m) {
  // On the real clock in steps, so that a signal on the final screen ends the run at once.
  while (m.nowUs() < waitUntilUs_) {
    uint64_t step = waitUntilUs_;
    if (m.clock.kind() == pc::ClockKind::Real) step = std::min(step, m.nowUs() + kSignalPollUs);
    m.clock.sleepUntil(step);
    catchUpSound(m);
    if (PollSignals(m)) {
      signalled_ = true;
      return;
    }
  }
}

void HeadlessFrontEnd::catchUpSound(pc::Board& m) {
  uint64_t target = pc::SoundOutput::sampleAt(m.nowUs());
  while (m.sound.position() < target) {
    size_t n = static_cast<size_t>(std::min<uint64_t>(target - m.sound.position(), 4096));
    if (!audioSink_) {
      m.sound.skip(n);
      continue;
    }
    int16_t buffer[4096];
    m.sound.render(buffer, n);
    audioSink_(buffer, n);
  }
}

void HeadlessFrontEnd::finish(pc::Board& m) {
  // A run ended by a signal ends now: the words left were meant for a run that went on.
  while (next_ < script_.size() && !signalled_) {
    if (waiting_) {
      sleepOutWait(m);
      if (signalled_) break;
      waiting_ = false;
    }
    if (script_[next_].kind == ScriptWord::Kind::Key) break;
    runWords(m, false);
  }
  catchUpSound(m);
}

}  // namespace frontends
