/*
 * Runs the emulated machine's screen, keys and lights on a terminal. WaitPolicy drives the loop:
 * pump hands it this object, and it calls back into present, takeInput, awaitInput and
 * settleInput. Input goes from tty_ through keys_, which splits it into key words for the keyboard
 * and status reports for link_. Those reports tell link_ how fast paints are taken, and so when
 * present may paint and how much text it sends. Two clocks are in use: the machine's for Esc
 * time-outs and picture spacing, wallUs for pacing the link.
 */
#include "frontends/terminal/terminal_front_end.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

#include "frontends/common/signals.h"
#include "pc/hardware/board.h"

namespace frontends {

// The order of the tests decides: COLORTERM wins even over TERM=linux. "xterm-256color" gives
// Registers, plain "xterm" Palette16, and "screen" passes the 256-colour test but matches no name
// below, so Palette256.
ColourDepth DetectColourDepth(RegisterForm& form) {
  form = RegisterForm::Osc4;
  const char* ct = std::getenv("COLORTERM");
  if (ct && (std::strcmp(ct, "truecolor") == 0 || std::strcmp(ct, "24bit") == 0))
    return ColourDepth::TrueColour;
  const char* term = std::getenv("TERM");
  std::string t = term ? term : "";
  if (t == "linux") {
    form = RegisterForm::LinuxConsole;
    return ColourDepth::Registers;
  }
  // 24-bit colour only where the terminal says it has it.
  if (t.find("-direct") != std::string::npos || t.find("truecolor") != std::string::npos ||
      t.find("24bit") != std::string::npos)
    return ColourDepth::TrueColour;
  if (t.find("256color") == std::string::npos && t.find("screen") == std::string::npos &&
      t.find("tmux") == std::string::npos)
    return ColourDepth::Palette16;
  // Terminals known to let a program set their colour registers (GNU screen does not pass
  // them on).
  for (const char* name : {"xterm", "tmux", "rxvt", "foot", "alacritty", "kitty", "vte"})
    if (t.rfind(name, 0) == 0) return ColourDepth::Registers;
  return ColourDepth::Palette256;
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
  // Has to come before leaveWith, whose message goes to the guard process that enter starts.
  if (!tty_.enter(error)) return false;
  RegisterForm form;
  depth_ = DetectColourDepth(form);
  cells_.setRegisterForm(form);
  // The terminal's palette back on every way out, when the registers are used.
  if (depth_ == ColourDepth::Registers) Tty::leaveWith(RegisterReset(form));
  pictureMode_ = DetectPictureMode();
  if (!mute) audio_.open(std::move(audio));  // no device: silence
  return true;
}

void TerminalFrontEnd::close() {
  audio_.close();
  leds_.restore();
  tty_.leave();
}

// bytesSent_ counts what is handed to the queue, including bytes the terminal has not taken yet.
void TerminalFrontEnd::send(const std::string& bytes) {
  if (bytes.empty()) return;
  tty_.send(bytes);
  bytesSent_ += bytes.size();
}

uint64_t TerminalFrontEnd::wallUs() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

// An empty paint gets no request, since sent refuses zero bytes.
void TerminalFrontEnd::sendPaint(const std::string& bytes) {
  send(bytes);
  if (link_.sent(bytes.size(), wallUs())) send(LinkPacer::kRequest);
}

void TerminalFrontEnd::feedKeys(pc::Board& m, const std::string& bytes) {
  keys_.feed(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), m.nowUs());
  deliverKeys(m);
}

void TerminalFrontEnd::deliverKeys(pc::Board& m) {
  // Noted before the loop empties the queue. Status reports are not keys, so they never make a
  // paint urgent.
  if (keys_.hasKey()) lastKeyUs_ = wallUs();
  while (keys_.hasKey()) m.keyboard.pushWord(keys_.takeKey());
  for (int n = keys_.takeAnswers(); n > 0; --n) link_.answered(wallUs());
}

void TerminalFrontEnd::present(pc::Board& m) {
  leds_.show(m.keyboard.leds);
  int columns = 0, rows = 0;
  // Reading the flag clears it, so the result is kept for both uses below.
  bool resized = tty_.resized();
  bool known = tty_.size(columns, rows);
  if (resized) {
    cells_.invalidate();
    policy_.pacer().forceRedraw();
  }
  if (known && (columns < pc::kColumns || rows < pc::kRows)) {
    if (!tooSmall_ || resized) {
      std::string msg = "Velk needs a terminal of at least 80x25; this one is " +
                        std::to_string(columns) + "x" + std::to_string(rows) + ".";
      // Cut to the width so that it does not wrap: 40 columns get the first 40 characters. It
      // bypasses sendPaint, so link_ does not time it.
      send("\x1b[0m\x1b[2J\x1b[1;1H" + msg.substr(0, static_cast<size_t>(std::max(columns, 1))));
    }
    tooSmall_ = true;
    return;
  }
  if (tooSmall_) {
    tooSmall_ = false;
    cells_.invalidate();
    policy_.pacer().forceRedraw();
  }
  // While the terminal has not taken the last paint, nothing: the next paint then sends the
  // difference from what it shows to the newest screen.
  tty_.flush();
  uint64_t now = wallUs();
  // A key at 1,000,000 makes paints urgent up to 1,299,999.
  bool urgent = now - lastKeyUs_ < kKeyFramesUs;
  if (!link_.mayPaint(now, tty_.queued(), urgent)) return;
  bool changed = policy_.pacer().changed(m, policy_.pacer().frame());
  // An unchanged text screen is still painted while cells_ reports itself incomplete, as a byte
  // budget can spread one screen over several paints.
  if (!changed && !(cells_.incomplete() && m.video.mode != pc::kModeVesa101)) return;
  if (m.video.mode == pc::kModeVesa101) {
    // Pictures cost a lot to send: at most five times a second while one is being drawn.
    uint64_t machineNow = m.nowUs();
    // After a picture at 5,000,000, a change at 5,100,000 is put off and one at 5,200,000 is sent.
    // The first picture after text never waits.
    if (showingPicture_ && machineNow - lastPictureUs_ < 200000) {
      policy_.pacer().forceRedraw();
      return;
    }
    showingPicture_ = true;
    lastPictureUs_ = machineNow;
    pc::Rasterize(m, policy_.pacer().frame(), frame_);
    sendPaint("\x1b[?25l" + PaintPicture(frame_, known ? columns : pc::kColumns,
                                         known ? rows : pc::kRows, pictureMode_, depth_));
    return;
  }
  if (showingPicture_) {
    showingPicture_ = false;
    // The picture has covered the text, so cells_ can no longer rely on what it painted before.
    cells_.invalidate();
  }
  // At 100,000 bytes a second the budget is 5,000 bytes, or 25,000 when urgent.
  sendPaint(cells_.paint(m, depth_, link_.budget(urgent)));
}

void TerminalFrontEnd::takeInput(pc::Board& m) {
  PollSignals(m);
  std::string waiting;
  if (tty_.waitInput(0, waiting)) feedKeys(m, waiting);
  // An Esc whose time has run out becomes a key only here, hence the second delivery.
  keys_.tick(m.nowUs());
  deliverKeys(m);
}

// True means bytes arrived, not that a key did: they may be half a sequence or a status report.
bool TerminalFrontEnd::awaitInput(pc::Board& m, uint64_t us) {
  std::string input;
  if (!tty_.waitInput(us, input)) return false;
  feedKeys(m, input);
  return true;
}

// Moving the clock on by the whole time-out makes a pending Esc due at once.
void TerminalFrontEnd::settleInput(pc::Board& m) {
  keys_.tick(m.nowUs() + TerminalKeyParser::kEscapeTimeoutUs);
  deliverKeys(m);
}

uint64_t TerminalFrontEnd::inputDeadlineUs() const {
  return keys_.deadlineUs();
}

void TerminalFrontEnd::pump(pc::Board& m, pc::WaitKind why, uint64_t deadlineUs) {
  policy_.pump(*this, m, why, deadlineUs);
}

}  // namespace frontends
