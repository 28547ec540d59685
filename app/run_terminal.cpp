#include <cstdio>

#include "app/front_ends.h"
#include "frontends/common/final_screen.h"
#include "frontends/common/signals.h"
#include "frontends/terminal/terminal_front_end.h"
#include "magazine/shell/lifecycle.h"
#include "pc/machine.h"

int RunTerminal(const frontends::Options& o) {
  bool mute = false;
  for (const auto& a : o.extra) {
    if (a == "--mute") {
      mute = true;
    } else {
      std::fprintf(stderr, "velk: option '%s' is for the window; see --help\n", a.c_str());
      return 2;
    }
  }
  pc::Machine machine(o.clock == "virtual" ? pc::ClockKind::Virtual : pc::ClockKind::Real, ".");
  frontends::TerminalFrontEnd terminal;
  std::string error;
  auto sound = [&machine](int16_t* s, int n) { machine.sound.render(s, static_cast<size_t>(n)); };
  if (!terminal.open(error, sound, mute)) {
    std::fprintf(stderr, "velk: %s\n", error.c_str());
    return 2;
  }
  frontends::WatchSignals();
  machine.setFrontEnd(&terminal);
  int code = RunProgram(machine, o.magazine);
  machine.setFrontEnd(nullptr);
  terminal.close();
  // Left on the normal screen, as DOS leaves the last text screen.
  frontends::PrintFinalScreen(machine, true);
  return code;
}
