/*
 * Plays the magazine in a window and returns the program's exit code, or 2 when the window cannot
 * be opened. The machine makes the sound and the window pulls it through a callback.
 */
#include <cstdio>

#include "app/front_ends.h"
#include "app/magazine_machine.h"
#include "frontends/common/final_screen.h"
#include "frontends/common/signals.h"
#include "frontends/sdl/sdl_front_end.h"
#include "magazine/shell/lifecycle.h"
#include "pc/machine.h"

int RunSdl(const Settings& s) {
  frontends::SdlOptions options = s.window;
  options.mute = s.mute;
  options.title = IssueTitle();
  // Declared before the window and so destroyed after it: the window's sound callback holds a
  // reference to this machine.
  MagazineMachine machine(".",
                          VirtualClock(s, false) ? pc::ClockKind::Virtual : pc::ClockKind::Real);
  frontends::SdlFrontEnd window(options);
  std::string error;
  // The sound pulls the chip and speaker on the audio thread; the music ticks at its pace.
  if (!window.open(error, [&machine](int16_t* samples, int n) {
        machine.sound.render(samples, static_cast<size_t>(n));
      })) {
    std::fprintf(stderr, "velk: %s\n", error.c_str());
    return 2;
  }
  frontends::WatchSignals();
  machine.setFrontEnd(&window);
  int code = RunProgram(machine, s.magazine);
  machine.setFrontEnd(nullptr);
  window.close();
  frontends::PrintFinalScreen(machine, StdoutIsTerminal());
  return code;
}
