#pragma once
// The `new` command of velk-issue.
namespace CLI {
class App;
}

namespace issue_new {

// Adds `new DIR` to the tool's command line; when it runs, `status` is its exit status.
void AddNewCommand(CLI::App& app, int& status);

}  // namespace issue_new
