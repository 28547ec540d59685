/*
 * Follows the running program's links to its real place and looks for the data file at a fixed
 * relative path from there, answering an empty string when either step fails.
 */
#include "app/installed_issue.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string InstalledDataFileBeside(const std::string& programPath) {
  std::error_code ec;
  fs::path program = fs::canonical(programPath, ec);
  if (ec) return "";
  fs::path data = program.parent_path() / VELK_DATA_FROM_PROGRAM / "VELK-TWO.DAT";
  if (!fs::is_regular_file(data, ec)) return "";
  return data.lexically_normal().string();
}

std::string InstalledDataFile() {
  return InstalledDataFileBeside("/proc/self/exe");
}
