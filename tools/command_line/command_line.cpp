/*
 * Turns CLI11's exceptions into exits: CallForHelp derives from ParseError, so it must be caught
 * first, or asking for help would end as a refusal with 2.
 */
#include "tools/command_line/command_line.h"

#include <cstdio>
#include <cstdlib>

namespace command_line {

void ParseOrExit(CLI::App& app, int argc, char** argv, const Usage& usage) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::fputs(usage.text, stdout);
    std::exit(0);
  } catch (const CLI::ParseError& e) {
    Refuse(usage, e.what());
  }
}

void Refuse(const Usage& usage, const std::string& problem) {
  std::fprintf(stderr, "%s: %s\n%s", usage.tool, problem.c_str(), usage.text);
  std::exit(2);
}

}  // namespace command_line
