/*
 * Registers the `new` subcommand and turns the outcome of LayOutNewIssue into messages and an exit
 * status, with the next commands to run printed on success.
 */
#include "tools/issue/new/new_command.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <string>

#include "tools/issue/new/new_issue.h"

namespace issue_new {

void AddNewCommand(CLI::App& app, int& status) {
  CLI::App* command = app.add_subcommand(
      "new", "Lays out a small issue to start from in DIR, which velk-check passes as it is");
  command->footer(
      "Every section, placeholder articles and screens, a picture, a song, fonts and a screen "
      "saver, each file saying what to change; DIR is a new or empty folder.");
  // The option writes into this string during the parse, after this function has returned, so it
  // cannot be a local; the copy of the pointer in the callback keeps it alive.
  auto folder = std::make_shared<std::string>();
  command->add_option("DIR", *folder, "the folder to make (new, or empty)")->required();
  command->callback([folder, &status] {
    std::string error;
    if (!LayOutNewIssue(*folder, error)) {
      std::fprintf(stderr, "velk-issue new: %s\n", error.c_str());
      // A fault is passed on through `status`, not thrown, so the caller's parse ends normally.
      status = 1;
      return;
    }
    std::printf(
        "velk-issue new: laid out %s: edit its files (README.txt says which is which), then\n"
        "  velk-check %s\n  velk-issue build %s %s.velk\n  velk --issue=%s.velk\n",
        folder->c_str(), folder->c_str(), folder->c_str(), folder->c_str(), folder->c_str());
    status = 0;
  });
}

}  // namespace issue_new
