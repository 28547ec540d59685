// velk: the magazine on the virtual PC, shown by one of the front ends.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/front_ends.h"
#include "app/issue_start.h"
#include "frontends/common/final_screen.h"
#include "frontends/sdl/sdl_front_end.h"

int main(int argc, char** argv) {
  frontends::HoldClosedStandardStreams();
  // A file at the size limit (ulimit -f) is a full disk to DOS, not a reason to die.
  std::signal(SIGXFSZ, SIG_IGN);
  std::vector<std::string> args(argv + 1, argv + argc);
  Settings settings;
  std::string error;
  if (!ParseCommandLine(args, settings, error)) {
    std::fprintf(stderr, "velk: %s\n", error.c_str());
    return 2;
  }
  if (settings.help) {
    std::fputs(HelpText().c_str(), stdout);
    return 0;
  }
  if (settings.version) {
    std::printf("velk %s\n", VELK_VERSION);
    return 0;
  }
  if (!settings.frontEndChosen) {
    if (frontends::SdlFrontEnd::displayAvailable()) {
      settings.frontEnd = FrontEndKind::Window;
    } else if (isatty(STDOUT_FILENO)) {
      settings.frontEnd = FrontEndKind::Terminal;
    } else {
      std::fprintf(stderr,
                   "velk: no display and no terminal to show the magazine on; try "
                   "--frontend=headless (see --help)\n");
      return 2;
    }
  }
  if (!CheckOptionsFor(settings, error)) {
    std::fprintf(stderr, "velk: %s\n", error.c_str());
    return 2;
  }
  return RunIssue(settings, FrontEndOf(settings.frontEnd).run);
}
