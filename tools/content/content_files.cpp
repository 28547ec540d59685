/*
 * Reads and writes whole files as unchanged bytes, in binary mode, and reports failure by
 * returning false.
 */
#include "tools/content/content_files.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace content {

// The type test comes first, so a folder is refused before it is opened; the error code form keeps
// that test from throwing.
bool ReadFile(const std::string& path, std::string& bytes) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

}  // namespace content
