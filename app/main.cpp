// velk: the magazine on the virtual PC, shown by one of the front ends.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/front_ends.h"
#include "frontends/common/final_screen.h"
#ifdef __EMSCRIPTEN__
#include "app/web_issue.h"
#else
#include "app/file_argument.h"
#include "app/installed_issue_file.h"
#include "app/issue_start.h"
#include "frontends/sdl/sdl_front_end.h"
#endif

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
#ifndef __EMSCRIPTEN__
  TakeIssueFileArgument(settings);
#endif
  if (settings.help) {
#ifdef __EMSCRIPTEN__
    std::fputs(HelpText().c_str(), stdout);
#else
    std::fputs(HelpText(InstalledIssueName()).c_str(), stdout);
#endif
    return 0;
  }
  if (settings.version) {
    std::printf("velk %s\n", VELK_VERSION);
    return 0;
  }
  if (!settings.frontEndChosen) {
#ifdef __EMSCRIPTEN__
    // The browser build has one front end a program: the page, or the headless runner (node).
    settings.frontEnd = FrontEnds().front().kind;
#else
    if (frontends::SdlFrontEnd::displayAvailable()) {
      settings.frontEnd = FrontEndKind::Window;
    } else if (StdoutIsTerminal()) {
      settings.frontEnd = FrontEndKind::Terminal;
    } else {
      std::fprintf(stderr,
                   "velk: no display and no terminal to show the magazine on; try "
                   "--frontend=headless (see --help)\n");
      return 2;
    }
#endif
  }
  if (!CheckOptionsFor(settings, error)) {
    std::fprintf(stderr, "velk: %s\n", error.c_str());
    return 2;
  }
#ifdef __EMSCRIPTEN__
  // The page and the node runner run in the folder they are given, the issue laid out there.
  if (int code = PrepareIssueHere(settings.issueFile)) return code;
  return FrontEndOf(settings.frontEnd).run(settings);
#else
  return RunIssue(settings, FrontEndOf(settings.frontEnd).run);
#endif
}
