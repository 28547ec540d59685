#include "frontends/terminal/cell_painter.h"

#include <cstdlib>

#include "pc/cp437.h"
#include "pc/machine.h"
#include "pc/raster.h"

namespace frontends {

namespace {
uint32_t Rgb(const pc::Dac& dac, uint8_t colour) {
  const uint8_t* e = dac.entries[pc::kTextModeDacIndex[colour & 15]];
  return static_cast<uint32_t>(pc::Dac8(e[0])) << 16 | pc::Dac8(e[1]) << 8 | pc::Dac8(e[2]);
}

void AppendColour(std::string& out, bool fg, uint32_t rgb, ColourDepth depth) {
  uint8_t r = static_cast<uint8_t>(rgb >> 16), g = static_cast<uint8_t>(rgb >> 8),
          b = static_cast<uint8_t>(rgb);
  out += fg ? ";38" : ";48";
  if (depth == ColourDepth::TrueColour)
    out += ";2;" + std::to_string(r) + ";" + std::to_string(g) + ";" + std::to_string(b);
  else
    out += ";5;" + std::to_string(Nearest256(r, g, b));
}
}  // namespace

int Nearest256(uint8_t r, uint8_t g, uint8_t b) {
  static const int levels[6] = {0, 95, 135, 175, 215, 255};
  auto cube = [&](int v) {
    int best = 0;
    for (int i = 1; i < 6; ++i)
      if (std::abs(levels[i] - v) < std::abs(levels[best] - v)) best = i;
    return best;
  };
  int cr = cube(r), cg = cube(g), cb = cube(b);
  auto dist = [&](int R, int G, int B) {
    return (R - r) * (R - r) + (G - g) * (G - g) + (B - b) * (B - b);
  };
  int cubeIndex = 16 + 36 * cr + 6 * cg + cb;
  int cubeDist = dist(levels[cr], levels[cg], levels[cb]);
  int grey = (r + g + b) / 3;
  int gi = grey < 8 ? 0 : grey > 238 ? 23 : (grey - 8) / 10;
  int gv = 8 + gi * 10;
  return dist(gv, gv, gv) < cubeDist ? 232 + gi : cubeIndex;
}

std::string CellPainter::paint(const pc::Machine& m, ColourDepth depth) {
  std::string out;
  if (!valid_) {
    last_.assign(pc::kColumns * pc::kRows, Cell{});
    out += "\x1b[0m\x1b[2J";
    cursorShown_ = -1;
    cursorColumn_ = cursorRow_ = -1;
  }
  int atColumn = -1, atRow = -1;  // where the terminal's cursor stands after our writes
  Cell pen;
  bool penValid = false;
  for (int row = 0; row < pc::kRows; ++row) {
    for (int col = 0; col < pc::kColumns; ++col) {
      uint8_t attr = m.video.attrAt(col, row);
      Cell c{m.video.charAt(col, row), Rgb(m.dac, attr & 15), Rgb(m.dac, (attr >> 4) & 7),
             (attr & 0x80) != 0};
      Cell& was = last_[static_cast<size_t>(row * pc::kColumns + col)];
      if (valid_ && c == was) continue;
      was = c;
      if (atRow != row || atColumn != col)
        out += "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H";
      if (!penValid || pen.fg != c.fg || pen.bg != c.bg || pen.blink != c.blink) {
        out += "\x1b[0";
        if (c.blink) out += ";5";
        AppendColour(out, true, c.fg, depth);
        AppendColour(out, false, c.bg, depth);
        out += 'm';
        pen = c;
        penValid = true;
      }
      out += pc::Cp437ToUtf8(c.ch);
      atRow = row;
      atColumn = col + 1;
      if (atColumn == pc::kColumns) atColumn = -1;  // a pending wrap: position again
    }
  }
  valid_ = true;
  int shown = m.video.cursorVisible() ? 1 : 0;
  if (!out.empty() || m.video.cursorColumn != cursorColumn_ || m.video.cursorRow != cursorRow_) {
    int c = m.video.cursorColumn < pc::kColumns ? m.video.cursorColumn : pc::kColumns - 1;
    int r = m.video.cursorRow < pc::kRows ? m.video.cursorRow : pc::kRows - 1;
    out += "\x1b[" + std::to_string(r + 1) + ";" + std::to_string(c + 1) + "H";
    cursorColumn_ = m.video.cursorColumn;
    cursorRow_ = m.video.cursorRow;
  }
  if (shown != cursorShown_) {
    out += shown ? "\x1b[?25h" : "\x1b[?25l";
    cursorShown_ = shown;
  }
  return out;
}

}  // namespace frontends
