/*
 * Turns DOS console output into teletype text and the program's pauses into one loop that runs the
 * front end until a deadline passes or a key arrives. The public waits differ only in the deadline
 * and the reason they pass on. Closing is tested before the wait's own condition, so it ends even
 * a wait already satisfied.
 */
#include "pc/machine.h"

#include "pc/bios/video_bios.h"

namespace pc {

Machine::Machine(ClockKind clockKind, std::string directory)
    : Board(clockKind), dos(std::move(directory)) {
  dos.setConsoleSink([this](const uint8_t* bytes, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) video.teletype(bytes[i]);
  });
  dos.setNoteSink([this](const std::string& line) { hostNotes.push_back(line); });
  SetVideoMode(*this, kModeText);
}

void Machine::waitUntil(uint64_t deadlineUs, WaitKind why) {
  for (;;) {
    if (closing()) {
      // Set before the throw, so a wait made during cleanup returns instead of throwing again.
      if (!closeDelivered_) {
        closeDelivered_ = true;
        throw CloseRequest{};
      }
      return;
    }
    if (why == WaitKind::Key ? !keyboard.empty() : clock.nowUs() >= deadlineUs) return;
    if (frontEnd_) {
      frontEnd_->pump(*this, why, deadlineUs);
    } else if (why == WaitKind::Key) {
      requestClose();  // nobody will ever type
    } else {
      clock.sleepUntil(deadlineUs);
    }
  }
}

void Machine::delayMs(unsigned ms) {
  if (ms == 0) return;
  waitUntil(clock.nowUs() + ms * 1000ull, WaitKind::Delay);
}

void Machine::waitRetrace() {
  waitUntil(Clock::nextRetraceUs(clock.nowUs(), refreshHz()), WaitKind::Retrace);
}

void Machine::waitKey() {
  waitUntil(0, WaitKind::Key);
}

void Machine::waitCompanion(uint64_t us) {
  waitUntil(clock.nowUs() + us, WaitKind::Companion);
}

}  // namespace pc
