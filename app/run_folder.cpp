#include "app/run_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {
const char kPrefix[] = "run-";
// A folder changed this recently may be one another start has just made and not yet locked.
const long kStaleAfterSeconds = 60;
const char kWhatToDo[] =
    "; set XDG_RUNTIME_DIR (or HOME) to a folder you can write to, or start velk in a folder "
    "that holds the data file";

bool Absolute(const char* s) {
  return s && s[0] == '/';
}

// The base folder, made private to the reader when this run creates it.
bool MakeBase(const std::string& base, std::string& error) {
  std::error_code ec;
  fs::path parent = fs::path(base).parent_path();
  if (!fs::create_directories(parent, ec) && ec) {
    error = "no run folder can be made in " + parent.string() + ": " + ec.message() + kWhatToDo;
    return false;
  }
  if (mkdir(base.c_str(), 0700) != 0 && errno != EEXIST) {
    error = "no run folder can be made in " + base + ": " + std::strerror(errno) + kWhatToDo;
    return false;
  }
  struct stat st {};
  if (lstat(base.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid()) {
    error = base + ": not a folder of yours";
    return false;
  }
  return true;
}

// Opens and locks a folder; -1 when it cannot be opened or another run holds it.
int LockFolder(const std::string& path, bool wait) {
  int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -1;
  if (flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB)) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

bool CopyDataFile(const std::string& from, const std::string& to, std::string& error) {
  // Said apart: a source that cannot be read, and a run folder that cannot take the copy (a
  // full disk), which is no fault of the data file's.
  int in = open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (in < 0) {
    error = from + ": " + std::strerror(errno);
    return false;
  }
  int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (out < 0) {
    error = to + ": cannot be made: " + std::strerror(errno) + kWhatToDo;
    close(in);
    return false;
  }
  std::vector<char> buffer(1 << 16);
  bool ok = true;
  for (;;) {
    ssize_t got = read(in, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = from + ": " + std::strerror(errno);
      ok = false;
    }
    if (got <= 0) break;
    for (ssize_t done = 0; ok && done < got;) {
      ssize_t n = write(out, buffer.data() + done, static_cast<size_t>(got - done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        error = "the copy of " + from + " cannot be written into the run folder " +
                fs::path(to).parent_path().string() + ": " + std::strerror(n < 0 ? errno : ENOSPC) +
                kWhatToDo;
        ok = false;
      }
      if (n > 0) done += n;
    }
    if (!ok) break;
  }
  close(in);
  if (close(out) != 0 && ok) {
    error = "the copy of " + from + " cannot be written into the run folder " +
            fs::path(to).parent_path().string() + ": " + std::strerror(errno) + kWhatToDo;
    ok = false;
  }
  return ok;
}
}  // namespace

void RemoveStaleRunFolders(const std::string& base, long minAgeSeconds) {
  std::error_code ec;
  std::vector<std::string> stale;
  for (const auto& entry : fs::directory_iterator(base, ec)) {
    std::string name = entry.path().filename().string();
    if (name.rfind(kPrefix, 0) != 0) continue;
    struct stat st {};
    if (lstat(entry.path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
    if (std::time(nullptr) - st.st_mtime < minAgeSeconds) continue;
    stale.push_back(entry.path().string());
  }
  for (const auto& path : stale) {
    int fd = LockFolder(path, false);
    if (fd < 0) continue;  // a run still holds it
    fs::remove_all(path, ec);
    close(fd);
  }
}

std::string RunFolderBase(const char* runtimeDir, const char* cacheHome, const char* home) {
  // A run-time folder that is gone (a stale setting after the session ended) is passed over.
  std::error_code ec;
  if (Absolute(runtimeDir) && fs::is_directory(runtimeDir, ec))
    return std::string(runtimeDir) + "/velk";
  if (Absolute(cacheHome)) return std::string(cacheHome) + "/velk";
  if (Absolute(home)) return std::string(home) + "/.cache/velk";
  return "";
}

std::string RunFolderBase() {
  return RunFolderBase(std::getenv("XDG_RUNTIME_DIR"), std::getenv("XDG_CACHE_HOME"),
                       std::getenv("HOME"));
}

std::vector<std::string> RunFolderBases(const char* runtimeDir, const char* cacheHome,
                                        const char* home) {
  std::vector<std::string> bases;
  std::string first = RunFolderBase(runtimeDir, cacheHome, home);
  if (!first.empty()) bases.push_back(first);
  std::string cache = RunFolderBase(nullptr, cacheHome, home);
  if (!cache.empty() && cache != first) bases.push_back(cache);
  return bases;
}

std::vector<std::string> RunFolderBases() {
  return RunFolderBases(std::getenv("XDG_RUNTIME_DIR"), std::getenv("XDG_CACHE_HOME"),
                        std::getenv("HOME"));
}

std::optional<RunFolder> RunFolder::Create(const std::string& base, const std::string& dataFile,
                                           std::string& error) {
  if (base.empty()) {
    error = "no folder to run the issue in: set XDG_RUNTIME_DIR or HOME";
    return std::nullopt;
  }
  if (!MakeBase(base, error)) return std::nullopt;
  RemoveStaleRunFolders(base, kStaleAfterSeconds);
  std::string templ = base + "/" + kPrefix + "XXXXXX";
  std::vector<char> name(templ.begin(), templ.end());
  name.push_back('\0');
  // The run that ends last removes the base; one ending while this one starts may just have.
  bool made = false;
  for (int attempt = 0; attempt < 3 && !made; ++attempt) {
    std::copy(templ.begin(), templ.end(), name.begin());
    made = mkdtemp(name.data()) != nullptr;
    if (!made && (errno != ENOENT || !MakeBase(base, error))) break;
  }
  if (!made) {
    if (error.empty()) error = base + ": " + std::strerror(errno);
    return std::nullopt;
  }
  std::string path(name.data());
  RunFolder folder(path, LockFolder(path, true));
  if (folder.lockFd_ < 0) {
    error = path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  if (!dataFile.empty() && !CopyDataFile(dataFile, path + "/VELK-TWO.DAT", error))
    return std::nullopt;
  return folder;
}

RunFolder::RunFolder(RunFolder&& other) noexcept
    : path_(std::move(other.path_)), lockFd_(other.lockFd_) {
  other.path_.clear();
  other.lockFd_ = -1;
}

RunFolder::~RunFolder() {
  remove();
}

void RunFolder::remove() {
  if (!path_.empty()) {
    std::error_code ec;
    fs::remove_all(path_, ec);
    // The base goes too when no other run is in it: nothing of velk stays behind.
    rmdir(fs::path(path_).parent_path().c_str());
    path_.clear();
  }
  if (lockFd_ >= 0) {
    close(lockFd_);
    lockFd_ = -1;
  }
}
