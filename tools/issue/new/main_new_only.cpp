// velk-issue with its `new` command alone, until the tool's other commands join it.
#include <CLI/CLI.hpp>

#include "tools/issue/new/new_command.h"

int main(int argc, char** argv) {
  CLI::App app("velk-issue: makes and reads the issue files of Velk", "velk-issue");
  app.require_subcommand(1);
  int status = 0;
  issue_new::AddNewCommand(app, status);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help answers on standard output; a command line it does not take is misuse, exit 2.
    return app.exit(e) == 0 ? 0 : 2;
  }
  return status;
}
