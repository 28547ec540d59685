#pragma once
// A private folder for one run of an installed issue: made fresh under the reader's run-time
// folder (else the cache folder), holding only the copied data file at the start, and removed
// with everything in it when the run is over. Two runs never share one.
#include <optional>
#include <string>
#include <vector>

// Where run folders are made: $XDG_RUNTIME_DIR/velk when that folder exists, else
// $XDG_CACHE_HOME/velk, else $HOME/.cache/velk. Relative settings are ignored, as the XDG rules
// ask. Empty when none is set.
std::string RunFolderBase(const char* runtimeDir, const char* cacheHome, const char* home);
std::string RunFolderBase();
// The places to try in turn: the base above, then the cache folder's when the base was the
// run-time folder's (one that exists but takes no folder of ours).
std::vector<std::string> RunFolderBases(const char* runtimeDir, const char* cacheHome,
                                        const char* home);
std::vector<std::string> RunFolderBases();

// Removes the run folders under `base` that no run holds and that have not changed for
// `minAgeSeconds`: what a crash or a power cut left behind.
void RemoveStaleRunFolders(const std::string& base, long minAgeSeconds);

class RunFolder {
 public:
  // Makes the folder under `base` (created if missing) and copies `dataFile` into it as
  // VELK-TWO.DAT (with no `dataFile`, the caller lays one out). Folders that runs which are over
  // left behind (a crash, a power cut) are removed first. On failure answers nothing and says why
  // in `error`.
  static std::optional<RunFolder> Create(const std::string& base, const std::string& dataFile,
                                         std::string& error);
  RunFolder(RunFolder&& other) noexcept;
  RunFolder& operator=(RunFolder&&) = delete;
  RunFolder(const RunFolder&) = delete;
  ~RunFolder();

  const std::string& path() const { return path_; }
  // Removes the folder now; the destructor does it otherwise.
  void remove();

 private:
  RunFolder(std::string path, int lockFd) : path_(std::move(path)), lockFd_(lockFd) {}
  std::string path_;
  int lockFd_ = -1;  // held locked while the run lasts, so no other start takes it for stale
};
