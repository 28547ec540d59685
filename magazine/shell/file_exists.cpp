#include "magazine/shell/file_exists.h"

#include "magazine/screen/console.h"
#include "pc/dos/dos_errors.h"
#include "pc/machine.h"

bool FileExists(const std::string& name) {
  return Pc().dos.findFirst(name) == pc::dos::kOk;
}

uint16_t HideFile(const std::string& name) {
  std::string s = name.substr(0, 79);
  return Pc().dos.setAttributes(s.substr(0, s.find('\0')), pc::attr::kHidden);
}
