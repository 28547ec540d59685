// Any text through the ANSI interpreter, from any cursor, attribute and interpreter state: the
// first bytes choose where it starts, the rest is the text.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_target.h"
#include "magazine/screen/ansi.h"
#include "magazine/screen/console.h"
#include "pc/bios/video_bios.h"
#include "pc/machine.h"
#include "runtime/binding.h"

namespace {
pc::Machine& Machine() {
  static pc::Machine machine(pc::ClockKind::Virtual, ".");
  return machine;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  runtime::BindMachine(&Machine());
  pc::SetVideoMode(Machine(), 3);
  ResetConsoleState();
  ResetAnsiState();
  if (size < 5) return 0;
  int column = data[0] % 81 + 1, row = data[1] % 25 + 1;
  SetTextAttribute(data[2]);
  if (column == 81) {
    // The cursor past the last column, where writing the screen's last cell leaves it.
    MoveCursor(80, 25);
    AnsiWriteChar('#');
  } else {
    MoveCursor(column, row);
  }
  AnsiState = static_cast<AnsiStep>(data[3] % 3);
  size_t params = data[4];
  size_t at = 5;
  for (; at < size && params > 0; ++at, --params)
    AnsiParams += static_cast<char>(data[at] % 2 ? ';' : '0' + data[at] % 10);
  // The viewer hands over strings of at most 255 characters; a few pages of them are plenty, and
  // keep the scrolling a long run of line feeds costs in bounds.
  size_t end = std::min(size, at + 4096);
  for (; at < end; at += 255)
    AnsiWriteString(std::string_view(reinterpret_cast<const char*>(data + at),
                                     std::min<size_t>(255, end - at)));
  return 0;
}
