#include "frontends/terminal/terminal_front_end.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "frontends/common/signals.h"
#include "pc/machine.h"

namespace frontends {

namespace {
bool Has(const char* text, const char* part) {
  return text && std::strstr(text, part);
}
}  // namespace

ColourDepth DetectColourDepth() {
  const char* ct = std::getenv("COLORTERM");
  const char* term = std::getenv("TERM");
  if ((ct && (std::strcmp(ct, "truecolor") == 0 || std::strcmp(ct, "24bit") == 0)) ||
      Has(term, "-direct") || Has(term, "truecolor") || Has(term, "24bit"))
    return ColourDepth::TrueColour;
  if (Has(term, "256color") || (term && std::strcmp(term, "linux") == 0) || Has(term, "screen") ||
      Has(term, "tmux"))
    return ColourDepth::Palette256;
  return ColourDepth::Palette16;
}

bool TerminalAddressesCursor() {
  const char* term = std::getenv("TERM");
  return term && *term && std::strcmp(term, "dumb") != 0 && std::strcmp(term, "unknown") != 0;
}

bool TerminalFrontEnd::open(std::string& error, AudioSource audio, bool mute) {
  if (!TerminalAddressesCursor()) {
    const char* term = std::getenv("TERM");
    error = std::string("this terminal (TERM=") + (term ? term : "") +
            ") cannot move its cursor, which the magazine's screen needs; run it in a terminal "
            "such as xterm, or with --frontend=headless";
    return false;
  }
  if (!tty_.enter(error)) return false;
  depth_ = DetectColourDepth();
  pictureMode_ = DetectPictureMode();
  if (!mute) audio_.open(std::move(audio));  // no device: silence
  return true;
}

void TerminalFrontEnd::close() {
  audio_.close();
  leds_.restore();
  tty_.leave();
}

void TerminalFrontEnd::send(const std::string& bytes) {
  if (bytes.empty()) return;
  tty_.write(bytes);
  bytesSent_ += bytes.size();
}

void TerminalFrontEnd::takeInput(pc::Machine& m, const std::string& bytes) {
  keys_.feed(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), m.nowUs());
  while (keys_.hasKey()) m.keyboard.pushWord(keys_.takeKey());
}

void TerminalFrontEnd::present(pc::Machine& m) {
  leds_.show(m.keyboard.leds);
  int columns = 0, rows = 0;
  bool resized = tty_.resized();
  bool known = tty_.size(columns, rows);
  if (resized) {
    cells_.invalidate();
    pacer_.forceRedraw();
  }
  if (known && (columns < pc::kColumns || rows < pc::kRows)) {
    if (!tooSmall_ || resized) {
      std::string msg = "Velk needs a terminal of at least 80x25; this one is " +
                        std::to_string(columns) + "x" + std::to_string(rows) + ".";
      send("\x1b[0m\x1b[2J\x1b[1;1H" + msg.substr(0, static_cast<size_t>(std::max(columns, 1))));
    }
    tooSmall_ = true;
    return;
  }
  if (tooSmall_) {
    tooSmall_ = false;
    cells_.invalidate();
    pacer_.forceRedraw();
  }
  if (!pacer_.changed(m, pacer_.frame())) return;
  if (m.video.mode == pc::kModeVesa101) {
    // Pictures cost a lot to send: at most five times a second while one is being drawn.
    uint64_t now = m.nowUs();
    if (showingPicture_ && now - lastPictureUs_ < 200000) {
      pacer_.forceRedraw();
      return;
    }
    showingPicture_ = true;
    lastPictureUs_ = now;
    pc::Rasterize(m, pacer_.frame(), frame_);
    send("\x1b[?25l" + PaintPicture(frame_, known ? columns : pc::kColumns,
                                    known ? rows : pc::kRows, pictureMode_, depth_));
    return;
  }
  if (showingPicture_) {
    showingPicture_ = false;
    cells_.invalidate();
  }
  send(cells_.paint(m, depth_));
}

void TerminalFrontEnd::pump(pc::Machine& m, pc::WaitKind why, uint64_t deadlineUs) {
  PollSignals(m);
  std::string waiting;
  if (tty_.waitInput(0, waiting)) takeInput(m, waiting);
  keys_.tick(m.nowUs());
  while (keys_.hasKey()) m.keyboard.pushWord(keys_.takeKey());
  if (m.closing() || (why == pc::WaitKind::Key && !m.keyboard.empty())) return;
  uint64_t nextFrame = pacer_.nextFrameUs(m);
  uint64_t until = why == pc::WaitKind::Key ? nextFrame : std::min(deadlineUs, nextFrame);
  if (uint64_t esc = keys_.deadlineUs()) until = std::min(until, std::max(esc, m.nowUs()));
  std::string input;
  if (m.clock.kind() == pc::ClockKind::Real) {
    uint64_t now = m.nowUs();
    if (until > now && tty_.waitInput(until - now, input)) {
      takeInput(m, input);
      if (m.nowUs() < until) return;
    }
    m.clock.sleepUntil(until);
  } else if (why == pc::WaitKind::Key) {
    pacer_.frameDue(m);
    present(m);
    if (tty_.waitInput(100000, input)) takeInput(m, input);
    keys_.tick(m.nowUs() + TerminalKeyParser::kEscapeTimeoutUs);
    while (keys_.hasKey()) m.keyboard.pushWord(keys_.takeKey());
    return;
  } else {
    m.clock.sleepUntil(until);
  }
  if (pacer_.frameDue(m)) present(m);
}

}  // namespace frontends
