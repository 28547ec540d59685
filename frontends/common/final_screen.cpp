/*
 * Turns the machine's character and attribute cells into UTF-8 lines, with escape sequences when
 * colour is wanted, and prints them. Printing falls back to standard error when standard output
 * was closed at the start or refuses the text. HoldClosedStandardStreams must therefore run before
 * PrintFinalScreen, and before other files are opened.
 */
#include "frontends/common/final_screen.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "pc/cp437.h"
#include "pc/hardware/board.h"
#include "pc/raster.h"

namespace frontends {

namespace {
bool blank(uint8_t ch) {
  return ch == ' ' || ch == 0 || ch == 0xFF;
}

std::string sgr(const pc::Board& m, uint8_t attr) {
  auto rgb = [&](uint8_t colour) {
    const uint8_t* e = m.dac.entries[pc::kTextModeDacIndex[colour]];
    return std::to_string(pc::Dac8(e[0])) + ";" + std::to_string(pc::Dac8(e[1])) + ";" +
           std::to_string(pc::Dac8(e[2]));
  };
  // Attribute 0x1E gives foreground 14 on background 1. The mask 7 keeps bit 7, the blink bit, out
  // of the background colour.
  return "\x1b[0;38;2;" + rgb(attr & 15) + ";48;2;" + rgb((attr >> 4) & 7) + "m";
}
}  // namespace

std::string FinalScreenText(const pc::Board& m, bool colour) {
  const pc::TextVideo& v = m.video;
  // With nothing on screen and the cursor at the top left this stays -1 and the text is empty. A
  // cursor in row 5 keeps rows 0 to 4 when at column 0, and row 5 too when further right.
  int lastRow = -1;
  for (int row = 0; row < pc::kRows; ++row)
    for (int col = 0; col < pc::kColumns; ++col)
      if (!blank(v.charAt(col, row))) lastRow = row;
  // The rows above the cursor were written, empty or not: DOS's prompt would come after them.
  if (v.cursorRow < pc::kRows) lastRow = std::max(lastRow, v.cursorRow - (v.cursorColumn == 0));
  std::string out;
  for (int row = 0; row <= lastRow; ++row) {
    int end = pc::kColumns;
    while (end > 0 && blank(v.charAt(end - 1, row))) --end;
    // No attribute equals -1, so each row that holds text sets its colours anew, and an empty row
    // gets no reset.
    int current = -1;
    for (int col = 0; col < end; ++col) {
      uint8_t attr = v.attrAt(col, row);
      if (colour && attr != current) {
        out += sgr(m, attr);
        current = attr;
      }
      out += pc::Cp437ToUtf8(v.charAt(col, row));
    }
    if (colour && current >= 0) out += "\x1b[0m";
    out += '\n';
  }
  return out;
}

namespace {
bool StandardOutputClosed = false;
}

void HoldClosedStandardStreams() {
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(fd, F_GETFD) != -1) continue;
    if (fd == STDOUT_FILENO) StandardOutputClosed = true;
    int null = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    // The lowest free number is normally `fd` itself; closing it then would undo the hold.
    if (null >= 0 && null != fd) {
      dup2(null, fd);
      close(null);
    }
  }
}

void PrintFinalScreen(const pc::Board& m, bool colour) {
  bool shown = !StandardOutputClosed &&
               std::fputs(FinalScreenText(m, colour).c_str(), stdout) >= 0 &&
               std::fflush(stdout) == 0;
  if (!shown) {
    // Standard output is gone: an error line must still reach whoever started the program.
    std::string text = FinalScreenText(m, false);
    for (size_t at = 0; at < text.size();) {
      size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      // The error line starts where the cursor stood, often behind other text.
      size_t error = text.find("Error:", at);
      if (error < end) std::fprintf(stderr, "%s\n", text.substr(error, end - error).c_str());
      at = end + 1;
    }
  }
  for (const std::string& note : m.hostNotes) std::fprintf(stderr, "velk: %s\n", note.c_str());
}

}  // namespace frontends
