// velk-issue: the organisers' tool for issue files. `new` lays out a content folder to start from,
// `build` makes an issue file from one, `info` lists what one holds; each subcommand is a function
// of its own below.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "tools/issue/issue_build.h"
#include "tools/issue/issue_info.h"
#include "tools/issue/new/new_command.h"

namespace {

// The callback keeps references to `o` and `status` and runs later, inside app.parse, so both must
// outlive this call; main holds them as locals.
void AddBuild(CLI::App& app, issue::BuildOptions& o, int& status) {
  CLI::App* build = app.add_subcommand(
      "build", "Checks a content folder, wraps its articles and writes its issue file");
  build->add_option("DIR", o.folder, "the content folder (issue.txt, screens/, articles/, ...)")
      ->required()
      ->check(CLI::ExistingDirectory);
  build->add_option("OUT", o.output, "the issue file to write (NAME.velk)")->required();
  build->add_option("--companions", o.companions,
                    "a folder of the unpacker (velkdata.exe) and its members/, as the native "
                    "build makes them (without it they are made from DIR)");
  build->add_option("--companions-from", o.companionsFrom,
                    "an issue file whose unpacker and companion programs the issue takes over");
  build->add_option("--data-file", o.dataFileOut, "also write the issue's data file here");
  build->add_option("--plain-data-file", o.plainDataFileOut,
                    "also write the data file before it is enciphered (VELKTEMP.DAT) here");
  build->add_flag("--strict", o.strict,
                  "warnings of the content check are faults too (the build's, with warnings as "
                  "errors)");
  // capture_default_str puts the value the variable holds at this moment into the help, so the
  // defaults must already be in `o`.
  build->add_option("--console-fonts", o.fonts.console, "where the system's console fonts are")
      ->capture_default_str();
  build
      ->add_option("--x11-fonts", o.fonts.x11,
                   "where its X11 bitmap fonts are, the faces fonts.txt writes x11/NAME")
      ->capture_default_str();
  build->callback([&o, &status] {
    // The callback runs after the options are read, so their order does not matter.
    // ValidationError is a ParseError: thrown here it ends in main's second handler, with message,
    // usage and status 2, where a fault of the build itself gives 1.
    if (!o.companions.empty() && !o.companionsFrom.empty())
      throw CLI::ValidationError(
          "give the companion programs with --companions FOLDER or --companions-from "
          "ISSUE.velk, not both (without either they are made from the folder)");
    while (o.folder.size() > 1 && o.folder.back() == '/') o.folder.pop_back();
    // Trailing slashes have been cut by now: "issue//" becomes "issue", while a lone "/" keeps its
    // one character.
    status = issue::BuildIssue(o);
  });
}

void AddInfo(CLI::App& app, std::string& file, int& status) {
  CLI::App* info = app.add_subcommand(
      "info", "Prints what an issue file holds, with the sizes and CRC-32s of its sections");
  info->add_option("FILE", file, "the issue file")->required();
  info->callback([&file, &status] { status = issue::PrintIssueInfo(file); });
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"velk-issue: makes and reads Velk issue files (docs/issue-file.md)"};
  // Exactly one subcommand has to be given; none at all is a parse error.
  app.require_subcommand(1);
  int status = 0;
  issue::BuildOptions build;
  std::string infoFile;
  issue_new::AddNewCommand(app, status);
  AddBuild(app, build, status);
  AddInfo(app, infoFile, status);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    // CallForHelp derives from ParseError, so it must be caught first; the other way round, --help
    // would be reported as misuse with status 2.
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // A command line it does not take: what is wrong, then the usage, on standard error.
    std::fprintf(stderr, "velk-issue: %s\n%s", e.what(), app.help().c_str());
    return 2;
  }
  // Set by the callback of the subcommand that ran, during the parse above.
  return status;
}
