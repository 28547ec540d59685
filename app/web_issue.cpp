/*
 * Loads an issue and sees that its data file is in the current folder. A given issue file is used
 * directly; with a bare data file or nothing given, the default issue is loaded and supplies the
 * data file's name. The status is 2 when the given path is no regular file, and 1 for later
 * failures.
 */
#include "app/web_issue.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "app/c_file.h"
#include "app/issue_loader.h"
#include "magazine/issue/current_issue.h"

namespace fs = std::filesystem;

namespace {

int Fail(const std::string& line, int code) {
  std::fprintf(stderr, "velk: %s\n", line.c_str());
  return code;
}

// A copy through the C library: the library's own copy_file would bring file streams, and their
// locales, into the page's program. False with the reason in `why`.
bool CopyFile(const std::string& from, const std::string& to, std::string& why) {
  CFile in = OpenCFile(from, "rb");
  if (!in) {
    why = std::strerror(errno);
    return false;
  }
  std::FILE* out = std::fopen(to.c_str(), "wb");
  bool ok = out != nullptr;
  std::vector<char> block(1 << 16);
  for (size_t n; ok && (n = std::fread(block.data(), 1, block.size(), in.get())) > 0;)
    ok = std::fwrite(block.data(), 1, n, out) == n;
  ok = ok && !std::ferror(in.get());
  // Taken before fclose, which may change errno.
  if (!ok) why = std::strerror(errno);
  // Closing writes out what is still buffered, so a full disk may show only here. An earlier
  // reason is kept.
  if (out && std::fclose(out) != 0 && ok) {
    ok = false;
    why = std::strerror(errno);
  }
  return ok;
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
  // A file already there under that name stays as it is. This also keeps a given file of the same
  // name from being opened for writing onto itself, which would empty it.
  if (fs::exists(here, ec)) return 0;
  if (given.empty()) return LayOutDataFile(".", error) ? 0 : Fail(error, 1);
  std::string why;
  return CopyFile(given, here, why) ? 0 : Fail(here + ": cannot be written (" + why + ")", 1);
}
