#include "app/issue_start.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/installed_issue_file.h"
#include "app/issue_loader.h"
#include "app/run_folder.h"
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
    std::error_code ec;
    if (!fs::is_regular_file(dataFile, ec)) {
      std::fprintf(
          stderr, "velk: %s: %s\n", dataFile.c_str(),
          fs::is_directory(dataFile, ec)
              ? "a folder, not a data file: give the data file in it (--issue=FOLDER/NAME.DAT)"
              : "no such data file");
      return 2;
    }
  }
  // The issue's content is read whole before anything is made.
  bool layOut = false;
  if (int code = ChooseIssue(dataFile, layOut)) return code;
  if (dataFile.empty() && pc::host::findEntry(".", "VELK-TWO.DAT")) return run(options);
  if (layOut) dataFile.clear();
  // From here a signal ends the magazine as Esc would, and never skips the folder's removal.
  frontends::WatchSignals();
  std::string error;
  auto folder = RunFolder::Create(RunFolderBase(), dataFile, error);
  if (folder && layOut && !LayOutDataFile(folder->path(), error)) folder.reset();
  if (!folder) {
    std::fprintf(stderr, "velk: %s\n", error.c_str());
    return 1;
  }
  int code = RunIn(*folder, FromStartFolder(options), run);
  folder->remove();
  return code;
}
