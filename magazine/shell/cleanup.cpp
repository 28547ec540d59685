#include "magazine/shell/cleanup.h"

#include "magazine/screen/console.h"
#include "pc/machine.h"

namespace {
// The names the start-up hid, and every file it or the unpacker made, in the order they go.
constexpr const char* AttributeList[] = {"font*.exe", "velkzine.exe", "intro.gif", "~temp.da~",
                                         "memb.gif"};
constexpr const char* DeleteList[] = {"velkzine.exe", "font1.exe", "font2.exe", "velkdata.exe",
                                      "font3.exe",    "font4.exe", "font5.exe", "font6.exe",
                                      "intro.gif",    "~temp.da~", "memb.gif"};

std::string DosName(const std::string& name) {
  std::string s = name.substr(0, 79);
  return s.substr(0, s.find('\0'));
}
}  // namespace

uint16_t ClearFileAttributes(const std::string& name) {
  return Pc().dos.setAttributes(DosName(name), pc::attr::kNormal);
}

void DeleteFile(const std::string& name) {
  (void)Pc().dos.remove(DosName(name));
}

void CleanupTemporaryFiles() {
  for (const char* name : AttributeList) (void)ClearFileAttributes(name);
  for (const char* name : DeleteList) DeleteFile(name);
  SetTextMode(Pc().video.mode == pc::kModeVesa101 ? pc::kModeText : Pc().video.mode);
  SlideInScreen(5, 0);
  DisposeScreen(5);
}
