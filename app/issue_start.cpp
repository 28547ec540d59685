#include "app/issue_start.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/data_folder_lock.h"
#include "app/installed_issue_file.h"
#include "app/issue_loader.h"
#include "app/run_folder.h"
#include "formats/issue_file/issue_file.h"
#include "frontends/common/signals.h"
#include "pc/host/host_files.h"

namespace fs = std::filesystem;

namespace {
// The paths the reader gave mean what they meant where the reader started the program.
Settings FromStartFolder(Settings o) {
  std::error_code ec;
  for (std::string* p : {&o.keysFile, &o.snapDir, &o.audioOut})
    if (!p->empty()) *p = fs::absolute(*p, ec).string();
  return o;
}

// An issue's file is at most this large; a larger one is refused before anything is copied.
constexpr uintmax_t kMaxIssueBytes = formats::kMaxIssueFileBytes;

// Why `path` cannot be the issue to run, or nothing, with the exit code to end with: 2 for what
// is no file at all, 1 for a file too large to be an issue. Only looks: never opens it, so a
// named pipe does not hold the start.
std::string WhyNotAnIssue(const std::string& path, int& code) {
  std::error_code ec;
  fs::file_status st = fs::status(path, ec);
  code = 2;
  if (fs::is_directory(st))
    return "a folder, not a data file: give the data file in it (--issue=FOLDER/NAME.DAT)";
  if (!fs::exists(st)) return "no such data file";
  if (!fs::is_regular_file(st))
    return std::string(fs::is_fifo(st) ? "a named pipe" : "a device or a socket") +
           ", not a data file: give the issue's file itself";
  uintmax_t size = fs::file_size(path, ec);
  if (ec) return ec.message();
  code = 1;
  if (size > kMaxIssueBytes)
    return std::to_string(size) + " bytes, far more than an issue's file holds (at most " +
           std::to_string(kMaxIssueBytes >> 20) + " MB): is it the right file?";
  return "";
}

// The run folder, in the first base that takes it: a run-time folder that takes no folder of
// ours (not writable, full) gives way to the cache folder. The first refusal is what is said
// when none will do.
std::optional<RunFolder> CreateRunFolder(const std::string& dataFile, bool layOut,
                                         std::string& error) {
  std::vector<std::string> bases = RunFolderBases();
  if (bases.empty()) bases.push_back("");
  for (const std::string& base : bases) {
    std::string why;
    auto folder = RunFolder::Create(base, dataFile, why);
    if (folder && layOut && !LayOutDataFile(folder->path(), why)) folder.reset();
    if (folder) return folder;
    if (error.empty()) error = why;
  }
  return std::nullopt;
}

// Runs the front end with `folder` as the current folder, then returns to the start folder.
int RunIn(const RunFolder& folder, const Settings& o, const FrontEndRun& run) {
  int start = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (chdir(folder.path().c_str()) != 0) {
    std::fprintf(stderr, "velk: %s: cannot be entered\n", folder.path().c_str());
    if (start >= 0) close(start);
    return 1;
  }
  int code = run(o);
  // The run folder is about to go; the start folder may be gone too, then stay at the root.
  if (start < 0 || fchdir(start) != 0) {
    if (chdir("/") != 0) std::perror("velk: /");
  }
  if (start >= 0) close(start);
  return code;
}
}  // namespace

int RunIssue(const Settings& options, const FrontEndRun& run) {
  std::string dataFile = options.issueFile;
  if (!dataFile.empty()) {
    int code = 0;
    if (std::string why = WhyNotAnIssue(dataFile, code); !why.empty()) {
      std::fprintf(stderr, "velk: %s: %s\n", dataFile.c_str(), why.c_str());
      return code;
    }
  }
  // The issue's content is read whole before anything is made.
  bool layOut = false;
  if (int code = ChooseIssue(dataFile, layOut)) return code;
  if (dataFile.empty() && pc::host::findEntry(".", "VELK-TWO.DAT")) {
    DataFolderLock lock;
    std::string error;
    if (!lock.take(".", error)) {
      std::fprintf(stderr, "velk: %s\n", error.c_str());
      return 1;
    }
    return run(options);
  }
  if (layOut) dataFile.clear();
  // From here a signal ends the magazine as Esc would, and never skips the folder's removal.
  frontends::WatchSignals();
  std::string error;
  auto folder = CreateRunFolder(dataFile, layOut, error);
  if (!folder) {
    std::fprintf(stderr, "velk: %s\n", error.c_str());
    return 1;
  }
  int code = RunIn(*folder, FromStartFolder(options), run);
  folder->remove();
  return code;
}
