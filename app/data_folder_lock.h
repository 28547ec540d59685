#pragma once
// One reader at a time in a data folder: the magazine writes its companion files there and
// removes them at its end, so a second run in the same folder would spoil the first's.
#include <string>

class DataFolderLock {
 public:
  // Locks `folder` for this run; false, with the reason in `error`, when another run holds it
  // (or it cannot be opened). Nothing in the folder is made or changed.
  bool take(const std::string& folder, std::string& error);
  DataFolderLock() = default;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock();

 private:
  int fd_ = -1;
};
