#include "pc/host/host_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace pc::host {

namespace {
Fault mapOpenError(int e) {
  switch (e) {
    case ENOENT:
      return Fault::NotFound;
    case ENOTDIR:
      return Fault::NotDirectory;
    case EMFILE:
    case ENFILE:
      return Fault::TooManyOpen;
    case EROFS:
      return Fault::ReadOnlyMedium;
    case ELOOP:  // a symbolic link where the file should be
      return Fault::Denied;
    default:
      return Fault::Denied;
  }
}

// A symbolic link, or a regular file with more than one name: writing, changing or deleting it
// would reach a file outside the folder.
bool isLinked(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return false;
  return S_ISLNK(st.st_mode) || (S_ISREG(st.st_mode) && st.st_nlink > 1);
}
}  // namespace

std::optional<std::string> findEntry(const std::string& dir, const std::string& name) {
  DIR* d = opendir(dir.c_str());
  if (!d) return std::nullopt;
  std::optional<std::string> found;
  while (dirent* e = readdir(d)) {
    if (name == e->d_name) {
      found = e->d_name;
      break;
    }
    if (!found && strcasecmp(name.c_str(), e->d_name) == 0) found = e->d_name;
  }
  closedir(d);
  return found;
}

bool isDirectory(const std::string& dir) {
  struct stat st {};
  return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

Stat stat(const std::string& path) {
  struct stat st {};
  Stat out;
  if (::stat(path.c_str(), &st) != 0) {
    // A link that leads nowhere is still a name in the folder: a file DOS may not touch.
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
      out.exists = out.isFile = out.linked = true;
    }
    return out;
  }
  out.exists = true;
  out.isFile = S_ISREG(st.st_mode);
  out.isDirectory = S_ISDIR(st.st_mode);
  out.isSpecial = !out.isFile && !out.isDirectory;
  out.writable = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
  out.size = st.st_size > 0 ? static_cast<uint64_t>(st.st_size) : 0;
  out.linked = isLinked(path);
  return out;
}

Fault setWritable(const std::string& path, bool writable) {
  // chmod changes what a link points at, so a linked name is not touched at all.
  if (isLinked(path)) return Fault::Denied;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return mapOpenError(errno);
  mode_t mode = st.st_mode & 07777;
  mode = writable ? (mode | S_IWUSR) : (mode & ~(S_IWUSR | S_IWGRP | S_IWOTH));
  if (chmod(path.c_str(), mode) != 0) return mapOpenError(errno);
  return Fault::None;
}

Fault openFile(const std::string& path, bool read, bool write, bool create, int& fd) {
  int flags = read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY;
  // A file that may be written is never reached through a symbolic link, and one with other
  // hard links is refused before it is emptied: writing it would change a file elsewhere.
  if (write) flags |= O_NOFOLLOW;
  if (create) flags |= O_CREAT;
  // Non-blocking only for the open itself: a named pipe put there meanwhile must not hold it.
  fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) return mapOpenError(errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (write && st.st_nlink > 1) ||
      (create && ::ftruncate(fd, 0) != 0)) {
    ::close(fd);
    fd = -1;
    return Fault::Denied;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return Fault::None;
}

Fault readFile(int fd, void* buf, uint32_t count, uint32_t& got) {
  got = 0;
  while (got < count) {
    ssize_t n = ::read(fd, static_cast<char*>(buf) + got, count - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno == EBADF ? Fault::BadHandle : Fault::ReadFailed;
    }
    if (n == 0) break;
    got += static_cast<uint32_t>(n);
  }
  return Fault::None;
}

Fault writeFile(int fd, const void* buf, uint32_t count, uint32_t& written) {
  written = 0;
  while (written < count) {
    ssize_t n = ::write(fd, static_cast<const char*>(buf) + written, count - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EBADF) return Fault::BadHandle;
      // A full disk writes fewer bytes, as on DOS; so does a file at the size limit (ulimit -f).
      if (errno == ENOSPC || errno == EFBIG) return Fault::None;
      return Fault::WriteFailed;
    }
    written += static_cast<uint32_t>(n);
  }
  return Fault::None;
}

Fault seekFile(int fd, int64_t offset, int origin, uint32_t& position) {
  int whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : SEEK_END;
  off_t r = ::lseek(fd, static_cast<off_t>(offset), whence);
  if (r < 0) return Fault::BadHandle;
  position = static_cast<uint32_t>(r);
  return Fault::None;
}

Fault truncateFile(int fd, uint32_t size) {
  return ::ftruncate(fd, static_cast<off_t>(size)) == 0 ? Fault::None : Fault::WriteFailed;
}

Fault closeFile(int fd) {
  return ::close(fd) == 0 ? Fault::None : Fault::BadHandle;
}

Fault removeFile(const std::string& path) {
  if (isLinked(path)) return Fault::Denied;
  if (::unlink(path.c_str()) != 0) return mapOpenError(errno);
  forgetDosAttributes(path);
  return Fault::None;
}

}  // namespace pc::host
