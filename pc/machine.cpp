/*
 * Ties the hardware pieces to DOS: console output goes to the text screen, port accesses to the
 * DAC, keyboard and retrace status. The four waits share one loop, waitUntil, which checks for
 * closing first, then for the awaited key or time, and otherwise lets an attached front end pump.
 */
#include "pc/machine.h"

namespace pc {

Machine::Machine(ClockKind clockKind, std::string directory)
    : clock(clockKind), dos(std::move(directory)) {
  // Both sinks capture this, so the machine must stay at one address while dos can call them.
  dos.setConsoleSink([this](const uint8_t* bytes, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) video.teletype(bytes[i]);
  });
  dos.setNoteSink([this](const std::string& line) { hostNotes.push_back(line); });
  setVideoMode(kModeText);
}

void Machine::setVideoMode(int mode, bool keepMemory) {
  video.mode = mode;
  if (mode == kModeVesa101) vesa.enterMode(keepMemory);
  if (mode == kModeText) {
    video.clear();
    video.cursorColumn = video.cursorRow = 0;
    video.cursorStart = 6;
    video.cursorEnd = 7;
    font.loadBuiltin();
    dac.loadStandard();
  }
}

void Machine::out(uint16_t port, uint8_t value) {
  switch (port) {
    case 0x3C7:
      dac.setReadIndex(value);
      break;
    case 0x3C8:
      dac.setWriteIndex(value);
      break;
    case 0x3C9:
      dac.writeData(value);
      break;
    case 0x60:
      keyboard.portWrite(value);
      break;
    default:
      break;
  }
}

uint8_t Machine::in(uint16_t port) {
  switch (port) {
    case 0x3C9:
      return dac.readData();
    case 0x3DA: {
      // Bit 3: vertical retrace. The retrace lasts about the last 5 % of a frame.
      uint64_t hz = static_cast<uint64_t>(refreshHz());
      // Millionths of a frame: at 70 Hz, 13600 us gives 952000, inside the retrace.
      uint64_t phase = nowUs() * hz % 1000000;
      return phase >= 950000 ? 0x09 : 0x00;
    }
    default:
      return 0xFF;
  }
}

void Machine::waitUntil(uint64_t deadlineUs, WaitKind why) {
  for (;;) {
    if (closeRequested_) {
      if (!closeDelivered_) {
        // Set before the throw, so a wait made while cleaning up returns instead of throwing
        // again.
        closeDelivered_ = true;
        throw CloseRequest{};
      }
      return;
    }
    if (why == WaitKind::Key ? !keyboard.empty() : clock.nowUs() >= deadlineUs) return;
    if (frontEnd_) {
      frontEnd_->pump(*this, why, deadlineUs);
    } else if (why == WaitKind::Key) {
      // The loop's next pass turns this into the CloseRequest.
      requestClose();  // nobody will ever type
    } else {
      clock.sleepUntil(deadlineUs);
    }
  }
}

void Machine::delayMs(unsigned ms) {
  // A zero delay never enters the loop, so it neither pumps nor delivers a pending close.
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

bool Machine::keyWaiting() {
  bool waiting = !keyboard.empty();
  keyboard.polledEmpty = !waiting;
  return waiting;
}

}  // namespace pc
