// The DOS attributes where the file system keeps none of its own (the browser's in-memory file
// system): held beside the files for as long as the program runs.
#include <map>

#include "pc/host/host_files.h"

namespace pc::host {

namespace {
std::map<std::string, uint8_t>& Attributes() {
  static std::map<std::string, uint8_t> attributes;
  return attributes;
}
}  // namespace

std::optional<uint8_t> readDosAttributes(const std::string& path) {
  auto it = Attributes().find(path);
  if (it == Attributes().end()) return std::nullopt;
  return it->second;
}

void writeDosAttributes(const std::string& path, uint8_t attrs) {
  Attributes()[path] = attrs;
}

void forgetDosAttributes(const std::string& path) {
  Attributes().erase(path);
}

}  // namespace pc::host
