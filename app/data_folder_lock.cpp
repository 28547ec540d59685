#include "app/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

bool DataFolderLock::take(const std::string& folder, std::string& error) {
  // The folder itself is locked, not a file in it: nothing is made there, and the lock holds
  // whatever the magazine does with its files.
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = folder + ": " + std::strerror(errno);
    return false;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    error = errno == EWOULDBLOCK
                ? "another velk is reading the issue in this folder; it was left as it is. "
                  "End that one first, or start velk in another folder"
                : folder + ": cannot be locked: " + std::strerror(errno);
    close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) close(fd_);
}
