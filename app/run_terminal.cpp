/*
 * Plays the magazine in a text terminal and returns the program's exit code, or 2 when the
 * terminal cannot be opened.
 */
#include <cstdio>

#include "app/front_ends.h"
#include "app/magazine_machine.h"
#include "frontends/common/final_screen.h"
#include "frontends/common/signals.h"
#include "frontends/terminal/terminal_front_end.h"
#include "magazine/shell/lifecycle.h"
#include "pc/machine.h"

int RunTerminal(const Settings& s) {
  MagazineMachine machine(".",
                          VirtualClock(s, false) ? pc::ClockKind::Virtual : pc::ClockKind::Real);
  frontends::TerminalFrontEnd terminal;
  std::string error;
  // Holds the machine by reference, so the machine has to be declared before the terminal and
  // outlive it.
  auto sound = [&machine](int16_t* samples, int n) {
    machine.sound.render(samples, static_cast<size_t>(n));
  };
  if (!terminal.open(error, sound, s.mute)) {
    std::fprintf(stderr, "velk: %s\n", error.c_str());
    return 2;
  }
  terminal.setTitle(IssueTitle());
  frontends::WatchSignals();
  machine.setFrontEnd(&terminal);
  int code = RunProgram(machine, s.magazine);
  // Detached first, so the machine keeps no pointer to a front end that is closed.
  machine.setFrontEnd(nullptr);
  terminal.close();
  // Left on the normal screen, as DOS leaves the last text screen.
  frontends::PrintFinalScreen(machine, true);
  return code;
}
