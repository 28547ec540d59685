/*
 * Resets file attributes, deletes the files, then slides the start-up screen back in from its
 * slot. Results of the file calls are ignored, so one failure doesn't stop the rest.
 */
#include "magazine/shell/cleanup.h"

#include "magazine/screen/console.h"
#include "magazine/screen/screen_slots.h"
#include "runtime/dos_file_calls.h"
#include "runtime/video_bios.h"

namespace {
// The names the start-up hid, and every file it or the unpacker made, in the order they go.
constexpr const char* kAttributeList[] = {"font*.exe", "velkzine.exe", "intro.gif", "~temp.da~",
                                          "memb.gif"};
constexpr const char* kDeleteList[] = {"velkzine.exe", "font1.exe", "font2.exe", "velkdata.exe",
                                       "font3.exe",    "font4.exe", "font5.exe", "font6.exe",
                                       "intro.gif",    "~temp.da~", "memb.gif"};
uint16_t ClearFileAttributes(const std::string& name) {
  return runtime::SetFileAttributes(name, runtime::attr::kNormal);
}

void DeleteFile(const std::string& name) {
  (void)runtime::DeleteFile(name);
}
}  // namespace

void CleanupTemporaryFiles() {
  for (const char* name : kAttributeList) (void)ClearFileAttributes(name);
  for (const char* name : kDeleteList) DeleteFile(name);
  int mode = runtime::VideoMode();
  // Set before the slide, which copies into text memory; kModeVesa101 gives way to kModeText,
  // another mode is set again as it is.
  SetTextMode(mode == runtime::kModeVesa101 ? runtime::kModeText : mode);
  // With the slot empty, this and the disposal do nothing.
  SlideInScreen(kStartupSlot, kFromBottom);
  DisposeScreen(kStartupSlot);
}
