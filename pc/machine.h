#pragma once
// The virtual PC: the pieces of hardware and DOS the magazine runs on, and its four waits.
#include <cstdint>
#include <string>
#include <vector>

#include "pc/dos/command_interpreter.h"
#include "pc/dos/dos_files.h"
#include "pc/dos/environment.h"
#include "pc/dos/memory.h"
#include "pc/front_end.h"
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

class Machine {
 public:
  explicit Machine(ClockKind clock = ClockKind::Virtual, std::string directory = ".");
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  TextVideo video;
  FontRam font;
  Dac dac;
  Keyboard keyboard;
  Clock clock;
  Speaker speaker;
  OplChip opl;                      // the AdLib FM chip
  SoundOutput sound{opl, speaker};  // what a front end plays: chip and speaker mixed
  DosFiles dos;
  VesaVideo vesa;
  Memory memory;                               // conventional memory and the program's heap
  Environment environment{BootEnvironment()};  // COMSPEC names the interpreter below
  CommandInterpreter interpreter{dos, memory};
  // Lines for whoever started the program, outside the DOS screen: a front end prints them on
  // standard error when the program ends. They say what the DOS error codes cannot.
  std::vector<std::string> hostNotes;

  // DOS load and execute (4Bh): runs `program` with `commandTail` and waits for it to end.
  // Only the command interpreter is a program to load; its result is a DOS error code.
  uint16_t exec(const std::string& program, const std::string& commandTail);

  void setFrontEnd(FrontEnd* frontEnd) { frontEnd_ = frontEnd; }
  FrontEnd* frontEnd() const { return frontEnd_; }

  // Video BIOS mode set (INT 10h AH=00h): mode 3 clears the page, homes the cursor, gives the
  // normal cursor shape, the built-in font and the standard palette. Mode 101h (set through VBE)
  // shows VESA memory, blanked unless kept, with window A at 0; the DAC stays as it is.
  void setVideoMode(int mode, bool keepMemory = false);
  int refreshHz() const { return video.mode == kModeText ? 70 : 60; }

  // I/O ports: 3C7h, 3C8h, 3C9h (DAC), 3DAh (input status), 60h (keyboard controller).
  void out(uint16_t port, uint8_t value);
  uint8_t in(uint16_t port);

  // The four waits. Each lets the front end run until it is over.
  void delayMs(unsigned ms);
  void waitRetrace();
  void waitKey();                   // until the keyboard buffer holds a key
  void waitCompanion(uint64_t us);  // a companion program's own pause
  // The program asks whether a key waits; an empty answer lets a key script move on.
  bool keyWaiting();

  uint64_t nowUs() const { return clock.nowUs(); }
  // Asked by a front end: the next wait throws CloseRequest; later waits return at once.
  void requestClose() { closeRequested_ = true; }
  bool closing() const { return closeRequested_; }
  // Frames presented so far: the front end counts each retrace it shows.
  uint64_t framesPresented = 0;

 private:
  void waitUntil(uint64_t deadlineUs, WaitKind why);
  FrontEnd* frontEnd_ = nullptr;
  bool closeRequested_ = false;
  bool closeDelivered_ = false;
};

}  // namespace pc
