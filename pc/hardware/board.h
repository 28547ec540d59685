#pragma once
// The virtual PC's board: the devices a front end shows and feeds (video, font, palette,
// keyboard, clock, sound), without DOS or the program's waits. What the front ends see of the PC.
#include <cstdint>
#include <string>
#include <vector>

#include "pc/hardware/clock.h"
#include "pc/hardware/dac.h"
#include "pc/hardware/font_ram.h"
#include "pc/hardware/keyboard.h"
#include "pc/hardware/opl_chip.h"
#include "pc/hardware/opl_output.h"
#include "pc/hardware/speaker.h"
#include "pc/hardware/text_video.h"
#include "pc/hardware/vesa.h"

namespace pc {

class Board {
 public:
  explicit Board(ClockKind clockKind = ClockKind::Virtual) : clock(clockKind) {}
  Board(const Board&) = delete;
  Board& operator=(const Board&) = delete;

  TextVideo video;
  FontRam font;
  Dac dac;
  Keyboard keyboard;
  Clock clock;
  Speaker speaker;
  OplChip opl;                      // the AdLib FM chip
  SoundOutput sound{opl, speaker};  // what a front end plays: chip and speaker mixed
  VesaVideo vesa;
  // Lines for whoever started the program, outside the DOS screen: a front end prints them on
  // standard error when the program ends. They say what the DOS error codes cannot.
  std::vector<std::string> hostNotes;
  // Frames presented so far: the front end counts each retrace it shows.
  uint64_t framesPresented = 0;

  int refreshHz() const { return video.mode == kModeText ? 70 : 60; }
  uint64_t nowUs() const { return clock.nowUs(); }

  // I/O ports: 3C7h, 3C8h, 3C9h (DAC), 3DAh (input status), 60h (keyboard controller).
  void out(uint16_t port, uint8_t value);
  uint8_t in(uint16_t port);

  // Asked by a front end: the program's next wait throws CloseRequest; later waits return at once.
  void requestClose() { closeRequested_ = true; }
  bool closing() const { return closeRequested_; }

 private:
  bool closeRequested_ = false;
};

}  // namespace pc
