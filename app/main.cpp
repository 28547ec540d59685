// velk: the magazine on the virtual PC, shown by one of the front ends.

#include <cstdio>
#include <string>
#include <vector>

#include "app/front_ends.h"
#include "frontends/common/options.h"
#ifndef __EMSCRIPTEN__
#include "frontends/sdl/sdl_front_end.h"
#endif

const std::vector<std::string> FrontEndOptionNames = {"--fullscreen", "--scale", "--aspect",
                                                      "--mute"};

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = frontends::ParseOptions(args, FrontEndOptionNames, error);
  if (!options) {
    std::fprintf(stderr, "velk: %s\n", error.c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(frontends::HelpText().c_str(), stdout);
    return 0;
  }
  if (options->version) {
    std::printf("velk %s\n", VELK_VERSION);
    return 0;
  }
  std::string fe = options->frontEnd;
#ifdef __EMSCRIPTEN__
  // The WebAssembly build run by node: the headless runner is its one front end.
  if (!fe.empty() && fe != "headless") {
    std::fprintf(stderr, "velk: this build has only the headless front end\n");
    return 2;
  }
  return RunHeadless(*options);
#else
  if (fe.empty()) {
    if (frontends::SdlFrontEnd::displayAvailable())
      fe = "sdl";
    else if (StdoutIsTerminal())
      fe = "terminal";
    else {
      std::fprintf(stderr,
                   "velk: no display and no terminal to show the magazine on; try "
                   "--frontend=headless (see --help)\n");
      return 2;
    }
  }
  if (fe == "headless") return RunHeadless(*options);
  if (fe == "sdl") return RunSdl(*options);
  return RunTerminal(*options);
#endif
}
