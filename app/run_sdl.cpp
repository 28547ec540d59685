#include <cstdio>
#include <cstdlib>

#include "app/front_ends.h"
#include "frontends/common/final_screen.h"
#include "frontends/common/signals.h"
#include "frontends/sdl/sdl_front_end.h"
#include "magazine/shell/lifecycle.h"
#include "pc/machine.h"

namespace {
bool ParseSdlOptions(const frontends::Options& o, frontends::SdlOptions& s, std::string& error) {
  for (const auto& a : o.extra) {
    if (a == "--fullscreen") {
      s.fullscreen = true;
    } else if (a == "--mute") {
      s.mute = true;
    } else if (a.rfind("--scale=", 0) == 0) {
      char* end = nullptr;
      long n = std::strtol(a.c_str() + 8, &end, 10);
      if (!end || *end || n < 1 || n > 16) {
        error = "--scale takes a whole number from 1 to 16";
        return false;
      }
      s.scale = static_cast<int>(n);
    } else if (a == "--aspect=on" || a == "--aspect=off") {
      s.aspect = a == "--aspect=on";
    } else {
      error = "option '" + a + "' is not one of the window's; see --help";
      return false;
    }
  }
  return true;
}
}  // namespace

int RunSdl(const frontends::Options& o) {
  frontends::SdlOptions sdlOptions;
  std::string error;
  if (!ParseSdlOptions(o, sdlOptions, error)) {
    std::fprintf(stderr, "velk: %s\n", error.c_str());
    return 2;
  }
  pc::Machine machine(o.clock == "virtual" ? pc::ClockKind::Virtual : pc::ClockKind::Real, ".");
  frontends::SdlFrontEnd window(sdlOptions);
  // The sound pulls the chip and speaker on the audio thread; the music ticks at its pace.
  if (!window.open(error, [&machine](int16_t* s, int n) {
        machine.sound.render(s, static_cast<size_t>(n));
      })) {
    std::fprintf(stderr, "velk: %s\n", error.c_str());
    return 2;
  }
  frontends::WatchSignals();
  machine.setFrontEnd(&window);
  int code = RunProgram(machine, o.magazine);
  machine.setFrontEnd(nullptr);
  window.close();
  std::fputs(frontends::FinalScreenText(machine, StdoutIsTerminal()).c_str(), stdout);
  return code;
}
