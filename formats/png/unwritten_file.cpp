/*
 * Deletes the remains of a failed write, but only a regular file, and words the failure from the
 * errno value passed in.
 */
#include "formats/png/unwritten_file.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

namespace png_file {

void RemoveBegun(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) std::remove(path.c_str());
}

std::string Unwritten(const std::string& path, int error) {
  RemoveBegun(path);
  return path + ": cannot be written: " + std::strerror(error);
}

}  // namespace png_file
