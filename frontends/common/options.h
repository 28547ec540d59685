#pragma once
// The platform's command line: options before the magazine's own parameter.
#include <optional>
#include <string>
#include <vector>

namespace frontends {

struct Options {
  std::string frontEnd;  // "sdl", "terminal", "headless"; empty: choose
  std::string clock;     // "real", "virtual"; empty: the front end's default
  std::string keysFile;
  std::string snapDir = ".";
  std::string audioOut;
  std::string issueFile;              // --issue: another issue's data file
  std::vector<std::string> extra;     // front-end options (--fullscreen, --scale=N, ...)
  std::vector<std::string> magazine;  // the magazine's own parameters
  bool help = false;
  bool version = false;
};

// Takes the platform options off the command line. Options a front end adds are accepted when
// their names are in `frontEndOptions` ("--scale" for "--scale=N"). On a bad option returns
// nothing with the message in `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args,
                                    const std::vector<std::string>& frontEndOptions,
                                    std::string& error);

std::string HelpText();

}  // namespace frontends
