// The DOS attributes as Samba keeps them: the user.DOSATTRIB extended attribute of the file.
#include <sys/xattr.h>

#include <cstdio>
#include <cstdlib>

#include "pc/host/host_files.h"

namespace pc::host {

namespace {
constexpr const char* kAttrName = "user.DOSATTRIB";
}  // namespace

std::optional<uint8_t> readDosAttributes(const std::string& path) {
  char buf[64] = {};
  ssize_t n = getxattr(path.c_str(), kAttrName, buf, sizeof buf - 1);
  if (n <= 0) return std::nullopt;
  // Samba's text form: "0x" and the attribute in hex.
  if (n > 2 && buf[0] == '0' && (buf[1] == 'x' || buf[1] == 'X'))
    return static_cast<uint8_t>(std::strtoul(buf + 2, nullptr, 16));
  return std::nullopt;
}

void writeDosAttributes(const std::string& path, uint8_t attrs) {
  char buf[8];
  int n = std::snprintf(buf, sizeof buf, "0x%x", attrs);
  (void)lsetxattr(path.c_str(), kAttrName, buf, static_cast<size_t>(n), 0);
}

void forgetDosAttributes(const std::string&) {
  // The attribute goes with the file.
}

}  // namespace pc::host
