/*
 * Wraps two runtime file calls; any search error counts as not there.
 */
#include "magazine/shell/file_exists.h"

#include "runtime/dos_file_calls.h"

bool FileExists(const std::string& name) {
  return runtime::FindFirstFile(name) == runtime::dos::kOk;
}

uint16_t HideFile(const std::string& name) {
  return runtime::SetFileAttributes(name, runtime::attr::kHidden);
}
