#include "app/web_issue.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/issue_loader.h"
#include "magazine/issue/current_issue.h"

namespace fs = std::filesystem;

namespace {

int Fail(const std::string& line, int code) {
  std::fprintf(stderr, "velk: %s\n", line.c_str());
  return code;
}

}  // namespace

int PrepareIssueHere(const std::string& given) {
  std::error_code ec;
  std::string error;
  if (!given.empty()) {
    if (!fs::is_regular_file(given, ec)) return Fail(given + ": no such issue file", 2);
    if (IsIssueFile(given)) {
      if (!LoadIssueFile(given, error) || !LayOutDataFile(".", error)) return Fail(error, 1);
      return 0;
    }
  }
  // A bare data file, or none: this issue's own content.
  const std::string own = VELK_DEFAULT_ISSUE_FILE;
  if (!fs::is_regular_file(own, ec))
    return Fail(
        "no issue to show: " + own + " is not there; give an issue file with --issue=FILE.velk", 1);
  if (!LoadIssueFile(own, error)) return Fail(error, 1);
  const std::string here = CurrentIssue().meta.dataFile;
  if (fs::exists(here, ec)) return 0;
  if (given.empty()) return LayOutDataFile(".", error) ? 0 : Fail(error, 1);
  fs::copy_file(given, here, ec);
  return ec ? Fail(here + ": cannot be written (" + ec.message() + ")", 1) : 0;
}
