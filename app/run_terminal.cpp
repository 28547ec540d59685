#include <cstdio>

#include "app/front_ends.h"
#include "companions/runtimes.h"
#include "frontends/common/final_screen.h"
#include "frontends/common/signals.h"
#include "frontends/terminal/terminal_front_end.h"
#include "magazine/shell/lifecycle.h"
#include "pc/machine.h"

int RunTerminal(const Settings& s) {
  pc::Machine machine(VirtualClock(s, false) ? pc::ClockKind::Virtual : pc::ClockKind::Real, ".");
  // The companion kinds stand where a real PC's processor would: the interpreter knows them
  // before the magazine runs one.
  companions::InstallCompanionRuntimes(machine.interpreter);
  frontends::TerminalFrontEnd terminal;
  std::string error;
  auto sound = [&machine](int16_t* samples, int n) {
    machine.sound.render(samples, static_cast<size_t>(n));
  };
  if (!terminal.open(error, sound, s.mute)) {
    std::fprintf(stderr, "velk: %s\n", error.c_str());
    return 2;
  }
  frontends::WatchSignals();
  machine.setFrontEnd(&terminal);
  int code = RunProgram(machine, s.magazine);
  machine.setFrontEnd(nullptr);
  terminal.close();
  // Left on the normal screen, as DOS leaves the last text screen.
  std::fputs(frontends::FinalScreenText(machine, true).c_str(), stdout);
  return code;
}
