#pragma once
// The magazine in a terminal, locally or over SSH: the text page as UTF-8 in the DAC's colours,
// pictures through the terminal's graphics, keys from its escape sequences, sound through SDL.
#include <memory>
#include <string>

#include "frontends/audio/sdl_audio.h"
#include "frontends/common/wait_policy.h"
#include "frontends/terminal/cell_painter.h"
#include "frontends/terminal/console_leds.h"
#include "frontends/terminal/key_parser.h"
#include "frontends/terminal/link_pacer.h"
#include "frontends/terminal/picture_painter.h"
#include "frontends/terminal/tty.h"
#include "pc/front_end.h"
#include "pc/raster.h"

namespace frontends {

// What the terminal says it has: 24-bit colour only when COLORTERM or TERM says so; for TERM names
// of 256-colour terminals the colour registers where the terminal has them (with their form),
// else the nearest of 256; for any other terminal the sixteen basic colours.
ColourDepth DetectColourDepth(RegisterForm& form);
// False for a terminal that cannot place its cursor (TERM unset, empty, "dumb" or "unknown").
bool TerminalAddressesCursor();

class TerminalFrontEnd : public pc::FrontEnd, private WaitHost {
 public:
  bool open(std::string& error, AudioSource audio = nullptr, bool mute = false);
  void close();
  // The title the terminal's window shows while the magazine runs.
  void setTitle(const std::string& title) { tty_.setTitle(title); }
  void pump(pc::Board& machine, pc::WaitKind why, uint64_t deadlineUs) override;
  // Bytes sent to the terminal so far (for measurements).
  uint64_t bytesSent() const { return bytesSent_; }

 private:
  void present(pc::Board& m) override;
  void takeInput(pc::Board& m) override;
  bool awaitInput(pc::Board& m, uint64_t us) override;
  void settleInput(pc::Board& m) override;
  uint64_t inputDeadlineUs() const override;
  void feedKeys(pc::Board& m, const std::string& bytes);
  void deliverKeys(pc::Board& m);
  void send(const std::string& bytes);
  // A frame's bytes, and the request whose answer says the terminal took them.
  void sendPaint(const std::string& bytes);
  static uint64_t wallUs();
  Tty tty_;
  ConsoleLeds leds_;
  TerminalKeyParser keys_;
  CellPainter cells_;
  LinkPacer link_;
  WaitPolicy policy_;
  SdlAudio audio_;
  ColourDepth depth_ = ColourDepth::TrueColour;
  PictureMode pictureMode_ = PictureMode::Symbols;
  pc::Frame frame_;
  bool showingPicture_ = false;
  bool tooSmall_ = false;
  uint64_t lastPictureUs_ = 0;
  uint64_t bytesSent_ = 0;
  // For this long after a key, paints show what it did before anything else.
  static constexpr uint64_t kKeyFramesUs = 300000;
  uint64_t lastKeyUs_ = 0;
};

}  // namespace frontends
