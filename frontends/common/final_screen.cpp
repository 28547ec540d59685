#include "frontends/common/final_screen.h"

#include "pc/cp437.h"
#include "pc/machine.h"
#include "pc/raster.h"

namespace frontends {

namespace {
bool blank(uint8_t ch) {
  return ch == ' ' || ch == 0 || ch == 0xFF;
}

std::string sgr(const pc::Machine& m, uint8_t attr) {
  auto rgb = [&](uint8_t colour) {
    const uint8_t* e = m.dac.entries[pc::kTextModeDacIndex[colour]];
    return std::to_string(pc::Dac8(e[0])) + ";" + std::to_string(pc::Dac8(e[1])) + ";" +
           std::to_string(pc::Dac8(e[2]));
  };
  return "\x1b[0;38;2;" + rgb(attr & 15) + ";48;2;" + rgb((attr >> 4) & 7) + "m";
}
}  // namespace

std::string FinalScreenText(const pc::Machine& m, bool colour) {
  const pc::TextVideo& v = m.video;
  int lastRow = -1;
  for (int row = 0; row < pc::kRows; ++row)
    for (int col = 0; col < pc::kColumns; ++col)
      if (!blank(v.charAt(col, row))) lastRow = row;
  std::string out;
  for (int row = 0; row <= lastRow; ++row) {
    int end = pc::kColumns;
    while (end > 0 && blank(v.charAt(end - 1, row))) --end;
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

}  // namespace frontends
