// velk: the magazine on the virtual PC, shown by one of the front ends.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "frontends/common/final_screen.h"
#include "frontends/common/options.h"
#include "frontends/headless/headless_front_end.h"
#include "pc/machine.h"
#include "shell/lifecycle.h"

namespace {

int RunHeadless(const frontends::Options& o) {
  std::vector<frontends::ScriptWord> script;
  if (!o.keysFile.empty()) {
    std::ifstream in(o.keysFile);
    if (!in) {
      std::fprintf(stderr, "velk: %s: cannot be read\n", o.keysFile.c_str());
      return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto parsed = frontends::ParseKeyScript(text.str(), error);
    if (!parsed) {
      std::fprintf(stderr, "velk: %s: %s\n", o.keysFile.c_str(), error.c_str());
      return 2;
    }
    script = std::move(*parsed);
  }
  pc::Machine machine(o.clock == "real" ? pc::ClockKind::Real : pc::ClockKind::Virtual, ".");
  frontends::HeadlessFrontEnd frontEnd(std::move(script), o.snapDir);
  machine.setFrontEnd(&frontEnd);
  int code = RunProgram(machine, o.magazine);
  frontEnd.finish(machine);
  std::fputs(frontends::FinalScreenText(machine, isatty(STDOUT_FILENO)).c_str(), stdout);
  if (!frontEnd.error().empty()) std::fprintf(stderr, "velk: %s\n", frontEnd.error().c_str());
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = frontends::ParseOptions(args, {}, error);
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
  std::string fe = options->frontEnd.empty() ? "headless" : options->frontEnd;
  if (fe != "headless") {
    std::fprintf(stderr, "velk: the %s front end is not part of this build; see --help\n", fe.c_str());
    return 2;
  }
  return RunHeadless(*options);
}
