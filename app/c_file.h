#pragma once
// Files through the C library: the page's program carries no C++ streams (nor their locales).
#include <cstdio>
#include <memory>
#include <string>

using CFile = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Closed when it goes; null where the file does not open.
inline CFile OpenCFile(const std::string& path, const char* mode) {
  return CFile(std::fopen(path.c_str(), mode), std::fclose);
}
