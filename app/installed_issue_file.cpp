/*
 * Settles which issue a native run shows and loads it as the current issue. A given path is sorted
 * by its first bytes, then by name and size; unless it is itself an issue file, the content comes
 * from the installed one. That one is looked for relative to the running program's real location,
 * then in the build tree where one is compiled in.
 */
#include "app/installed_issue_file.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/file_argument.h"
#include "app/issue_loader.h"
#include "magazine/issue/current_issue.h"

namespace fs = std::filesystem;

int ChooseIssue(const std::string& given, bool& layOut) {
  std::string error;
  // The magic is tested first because IsForeignFile goes by name and size only, and would refuse a
  // genuine .velk file.
  if (!given.empty() && !IsIssueFile(given) && IsForeignFile(given, error)) {
    std::fprintf(stderr, "velk: %s\n", error.c_str());
    return 1;
  }
  if (!given.empty() && IsIssueFile(given)) {
    layOut = true;
    if (LoadIssueFile(given, error)) return 0;
    std::fprintf(stderr, "velk: %s\n", error.c_str());
    return 1;
  }
  std::string installed = InstalledIssueFile();
  if (installed.empty()) {
    std::fprintf(stderr,
                 "velk: no issue to show: %s is not installed with the program; give an issue "
                 "file with --issue=FILE.velk\n",
                 kIssueFileName);
    return 1;
  }
  // With a bare data file given, the installed issue supplies the content but `layOut` stays
  // false, so the caller keeps the given file as the data file.
  layOut = given.empty();
  if (LoadIssueFile(installed, error)) return 0;
  std::fprintf(stderr, "velk: %s\n", error.c_str());
  return 1;
}

// Loading is how the name is learnt, so a successful call also replaces the current issue.
std::string InstalledIssueName() {
  std::string file = InstalledIssueFile(), error;
  return !file.empty() && LoadIssueFile(file, error) ? CurrentIssue().meta.name : "";
}

std::string InstalledIssueFileBeside(const std::string& programPath) {
  std::error_code ec;
  // Resolves symbolic links, so a link to the program still leads to the data beside the real one.
  fs::path program = fs::canonical(programPath, ec);
  if (ec) return "";
  fs::path file = program.parent_path() / VELK_DATA_FROM_PROGRAM / kIssueFileName;
  if (!fs::is_regular_file(file, ec)) return "";
  return file.lexically_normal().string();
}

std::string InstalledIssueFile() {
  std::string installed = InstalledIssueFileBeside("/proc/self/exe");
  if (!installed.empty()) return installed;
#ifdef VELK_BUILD_TREE
  // A program run from its build tree reads the issue file the tree built; installed, never.
  std::error_code ec;
  std::string program = fs::canonical("/proc/self/exe", ec).string();
  // The closing slash keeps a sibling folder from matching: /src/build/ is no prefix of
  // /src/build-old/velk.
  std::string tree = fs::weakly_canonical(VELK_BUILD_TREE, ec).string() + "/";
  fs::path built = fs::path(VELK_BUILD_TREE) / "issue" / kIssueFileName;
  if (program.rfind(tree, 0) == 0 && fs::is_regular_file(built, ec)) return built.string();
#endif
  return "";
}
