#pragma once
// velk-issue new: lays out a small issue in a new folder, every piece a placeholder that says
// what to change, which velk-check passes as it is.
#include <string>

namespace issue_new {

// Writes the new issue into `folder`, which must not exist yet or be empty. On a fault nothing
// is left behind and `error` says what to do.
bool LayOutNewIssue(const std::string& folder, std::string& error);

}  // namespace issue_new
