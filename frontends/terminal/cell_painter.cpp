/*
 * Turns the board's text page into the escape sequences that bring a terminal up to date with it.
 * Each paint reads cells through the attribute byte and the DAC, compares them with the record of
 * what was last sent, and writes those that differ. The record, the pen and the cursor position
 * model the terminal's state, so they hold only if the returned bytes reach it in full and in
 * order and nothing else writes to it; otherwise invalidate must come before the next paint.
 */
#include "frontends/terminal/cell_painter.h"

#include <cstdint>
#include <cstdlib>

#include "pc/cp437.h"
#include "pc/hardware/board.h"
#include "pc/raster.h"

namespace frontends {

namespace {
// Packs the colour as 0x00RRGGBB, the layout that cellAt and setRegisters take apart again by
// shifts.
uint32_t Rgb(const pc::Dac& dac, uint8_t colour) {
  const uint8_t* e = dac.entries[pc::kTextModeDacIndex[colour & 15]];
  return static_cast<uint32_t>(pc::Dac8(e[0])) << 16 | pc::Dac8(e[1]) << 8 | pc::Dac8(e[2]);
}

// Appends bare SGR parameters, which setPen joins and wraps. The unit of `colour` depends on the
// depth: a register or palette number, or packed RGB. Foreground register 14 gives 82 + 14 = 96.
void AppendColour(std::string& out, bool fg, uint32_t colour, ColourDepth depth) {
  if (depth == ColourDepth::Registers) {
    // Register n is text colour n: 30-37 and 90-97 name registers 0-7 and 8-15.
    out += std::to_string((fg ? (colour < 8 ? 30 : 82) : 40) + static_cast<int>(colour));
    return;
  }
  if (depth == ColourDepth::Palette16) {
    // The nearest basic colour, by its ANSI number: 30-37 and 90-97 (40-47 and 100-107).
    int i = static_cast<int>(colour);
    out += std::to_string((fg ? 30 : 40) + (i < 8 ? i : 60 + i - 8));
    return;
  }
  out += fg ? "38" : "48";
  if (depth == ColourDepth::TrueColour)
    out += ";2;" + std::to_string(colour >> 16) + ";" + std::to_string((colour >> 8) & 255) + ";" +
           std::to_string(colour & 255);
  else
    out += ";5;" + std::to_string(colour);
}

void Hex2(std::string& out, uint32_t v) {
  static const char digits[] = "0123456789abcdef";
  out += digits[(v >> 4) & 15];
  out += digits[v & 15];
}
}  // namespace

// Takes the closest cube colour and the closest grey, then keeps the one at the smaller squared
// distance. For 128,128,128 the cube offers 135 three times (index 102, distance 147) and the ramp
// offers 128 exactly, so the result is 244. Results start at 16.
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
  // The ramp's 24 greys run from 8 to 238 in steps of 10; values outside it are held to its ends.
  int gi = grey < 8 ? 0 : grey > 238 ? 23 : (grey - 8) / 10;
  int gv = 8 + gi * 10;
  // A tie goes to the cube, so pure black is 16.
  return dist(gv, gv, gv) < cubeDist ? 232 + gi : cubeIndex;
}

int Nearest16(uint8_t r, uint8_t g, uint8_t b) {
  // The PC's own sixteen, in the terminal's order: black, red, green, yellow, blue, magenta,
  // cyan, white, then the bright ones.
  static const uint8_t rgb[16][3] = {
      {0, 0, 0},     {170, 0, 0},     {0, 170, 0},    {170, 85, 0},   {0, 0, 170},   {170, 0, 170},
      {0, 170, 170}, {170, 170, 170}, {85, 85, 85},   {255, 85, 85},  {85, 255, 85}, {255, 255, 85},
      {85, 85, 255}, {255, 85, 255},  {85, 255, 255}, {255, 255, 255}};
  int best = 0, bestDist = INT32_MAX;
  for (int i = 0; i < 16; ++i) {
    int dr = rgb[i][0] - r, dg = rgb[i][1] - g, db = rgb[i][2] - b;
    int d = dr * dr + dg * dg + db * db;
    if (d < bestDist) {
      best = i;
      bestDist = d;
    }
  }
  return best;
}

const char* RegisterReset(RegisterForm form) {
  return form == RegisterForm::LinuxConsole ? "\x1b]R" : "\x1b]104\x1b\\";
}

// Attribute 0x9E is blinking, background 1, foreground 14. With Registers the cell keeps those
// numbers, so a palette change leaves it equal to the record; at the other depths a DAC change can
// make it differ and be sent again.
CellPainter::Cell CellPainter::cellAt(const pc::Board& m, int column, int row,
                                      ColourDepth depth) const {
  uint8_t attr = m.video.attrAt(column, row);
  Cell c{m.video.charAt(column, row), 0, 0, (attr & 0x80) != 0};
  uint8_t fg = attr & 15, bg = (attr >> 4) & 7;
  if (depth == ColourDepth::Registers) {
    c.fg = fg;
    c.bg = bg;
    return c;
  }
  c.fg = Rgb(m.dac, fg);
  c.bg = Rgb(m.dac, bg);
  if (depth == ColourDepth::Palette256) {
    c.fg = static_cast<uint32_t>(Nearest256(c.fg >> 16, (c.fg >> 8) & 255, c.fg & 255));
    c.bg = static_cast<uint32_t>(Nearest256(c.bg >> 16, (c.bg >> 8) & 255, c.bg & 255));
  }
  if (depth == ColourDepth::Palette16) {
    c.fg = static_cast<uint32_t>(Nearest16(c.fg >> 16, (c.fg >> 8) & 255, c.fg & 255));
    c.bg = static_cast<uint32_t>(Nearest16(c.bg >> 16, (c.bg >> 8) & 255, c.bg & 255));
  }
  return c;
}

void CellPainter::setRegisters(const pc::Board& m, std::string& out) {
  for (int c = 0; c < 16; ++c) {
    uint32_t rgb = Rgb(m.dac, static_cast<uint8_t>(c));
    if (registersValid_ && registers_[c] == rgb) continue;
    registers_[c] = rgb;
    if (form_ == RegisterForm::LinuxConsole) {
      out += "\x1b]P";
      out += "0123456789abcdef"[c];
    } else {
      out += "\x1b]4;" + std::to_string(c) + ";rgb:";
    }
    for (int shift = 16; shift >= 0; shift -= 8) {
      Hex2(out, rgb >> shift);
      if (form_ == RegisterForm::Osc4 && shift) out += '/';
    }
    if (form_ == RegisterForm::Osc4) out += "\x1b\\";
  }
  registersValid_ = true;
}

// Builds each move that is possible and sends the shortest. From column 5 to 7 in row 3, ESC [2C
// (4 bytes) beats ESC [4;8H (6 bytes). An unknown position leaves only the absolute form.
void CellPainter::moveTo(int column, int row, std::string& out) {
  if (atRow_ == row && atColumn_ == column) return;
  std::string cup = "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
  if (row == 0 && column == 0) cup = "\x1b[H";
  std::string best = cup;
  auto forward = [](int n) {
    return n == 0   ? std::string()
           : n == 1 ? std::string("\x1b[C")
                    : "\x1b[" + std::to_string(n) + "C";
  };
  if (atRow_ == row && atColumn_ >= 0 && column > atColumn_) {
    std::string f = forward(column - atColumn_);
    if (f.size() < best.size()) best = f;
  }
  if (atRow_ >= 0 && row == atRow_ + 1) {
    // A pending wrap at the end of a row is cleared by the carriage return too.
    std::string n = "\r\n" + forward(column);
    if (n.size() < best.size()) best = n;
  }
  out += best;
  atRow_ = row;
  atColumn_ = column;
}

void CellPainter::setPen(const Cell& c, ColourDepth depth, std::string& out) {
  if (penValid_ && pen_.fg == c.fg && pen_.bg == c.bg && pen_.blink == c.blink) return;
  std::string params;
  auto add = [&](const std::string& p) { params += (params.empty() ? "" : ";") + p; };
  // The reset must come first, as it would undo any parameter before it. It also turns blink off,
  // so 25 is needed only with a known pen.
  if (!penValid_) add("0");
  if (c.blink && (!penValid_ || !pen_.blink)) add("5");
  if (!c.blink && penValid_ && pen_.blink) add("25");
  if (!penValid_ || pen_.fg != c.fg) {
    std::string p;
    AppendColour(p, true, c.fg, depth);
    add(p);
  }
  if (!penValid_ || pen_.bg != c.bg) {
    std::string p;
    AppendColour(p, false, c.bg, depth);
    add(p);
  }
  out += "\x1b[" + params + "m";
  pen_ = c;
  penValid_ = true;
}

// Looks at three cells at most, so one or two characters of a byte each replace a move of three or
// four bytes. Only printable ASCII qualifies, being the same byte in code page 437 and UTF-8.
bool CellPainter::bridges(const pc::Board& m, size_t i, ColourDepth depth) const {
  if (!penValid_) return false;
  int col = static_cast<int>(i) % pc::kColumns, row = static_cast<int>(i) / pc::kColumns;
  for (int k = 0; k < 3 && col + k < pc::kColumns; ++k) {
    Cell c = cellAt(m, col + k, row, depth);
    if (!(c == last_[i + static_cast<size_t>(k)])) return k > 0;  // a changed cell comes next
    bool plain =
        c.ch >= 0x20 && c.ch < 0x7F && c.fg == pen_.fg && c.bg == pen_.bg && c.blink == pen_.blink;
    if (!plain) return false;
  }
  return false;
}

// The foreground is ignored, since it does not show on a blank.
int CellPainter::blanksToEnd(const pc::Board& m, int column, int row, ColourDepth depth) const {
  auto blank = [](const Cell& c) { return (c.ch == ' ' || c.ch == 0 || c.ch == 0xFF) && !c.blink; };
  Cell first = cellAt(m, column, row, depth);
  if (!blank(first)) return 0;
  for (int c = column + 1; c < pc::kColumns; ++c) {
    Cell next = cellAt(m, c, row, depth);
    if (!blank(next) || next.bg != first.bg) return 0;
  }
  return pc::kColumns - column;
}

// The record and the pen hold colours in the units of `depth`, so a change of depth needs
// invalidate first.
std::string CellPainter::paint(const pc::Board& m, ColourDepth depth, size_t budget) {
  std::string out;
  if (!valid_) {
    last_.assign(pc::kColumns * pc::kRows, Cell{});
    // Attributes are reset before the erase, which may fill with the current background.
    out += "\x1b[0m\x1b[2J";
    cursorShown_ = -1;
    cursorColumn_ = cursorRow_ = -1;
    atColumn_ = atRow_ = -1;
    penValid_ = false;
    registersValid_ = false;
    resumeAt_ = 0;
  }
  if (depth == ColourDepth::Registers) setRegisters(m, out);
  const size_t cells = last_.size();
  // Two sweeps: the cells whose characters changed first, then those whose colours alone did,
  // so that on a slow link new text never waits behind a glow. The second goes on where the last
  // paint stopped, so that no part of the page waits behind another.
  size_t start = incomplete_ ? resumeAt_ % cells : 0;
  bool full = false;
  incomplete_ = false;
  // A fresh page has no record to compare with, so the second sweep alone draws every cell.
  for (int sweep = valid_ ? 0 : 1; sweep < 2 && !full; ++sweep) {
    for (size_t k = 0; k < cells; ++k) {
      size_t i = sweep == 0 ? k : (start + k) % cells;
      int row = static_cast<int>(i) / pc::kColumns, col = static_cast<int>(i) % pc::kColumns;
      Cell c = cellAt(m, col, row, depth);
      Cell& was = last_[i];
      bool same = valid_ && c == was;
      if (same || (sweep == 0 && c.ch == was.ch && c.blink == was.blink)) {
        // A few unchanged cells between changed ones: sent again where shorter than a move.
        if (same && atRow_ == row && atColumn_ == col && bridges(m, i, depth)) {
          out += static_cast<char>(c.ch);
          ++atColumn_;
        }
        continue;
      }
      if (budget && out.size() >= budget) {
        incomplete_ = full = true;
        // A stop in the first sweep keeps the second one's starting point. The unsent cell's
        // record is untouched, so the next paint still finds it changed.
        resumeAt_ = sweep == 0 ? start : i;
        break;
      }
      was = c;
      moveTo(col, row, out);
      setPen(c, depth, out);
      // The erase costs three bytes, so it pays from four blanks on. It uses the pen just set and
      // leaves the cursor where it is.
      if (int blanks = blanksToEnd(m, col, row, depth); blanks > 3) {
        // Blank to the end of the row in the cell's background: erased in one.
        out += "\x1b[K";
        for (int b = 1; b < blanks; ++b)
          last_[i + static_cast<size_t>(b)] = cellAt(m, col + b, row, depth);
        // On a fresh page the record is not consulted, so without this skip the erased cells would
        // be drawn again.
        if (sweep == 1) k += static_cast<size_t>(blanks - 1);
        continue;
      }
      out += pc::Cp437ToUtf8(c.ch);
      atColumn_ = col + 1;
      if (atColumn_ == pc::kColumns) atColumn_ = -1;  // a pending wrap: position again
    }
  }
  valid_ = true;
  int shown = m.video.cursorVisible() ? 1 : 0;
  // Any output may have moved the terminal's cursor, so it is put back even if the page's own has
  // not moved. A cursor off the page is held to its edge, column 85 to 79.
  if (!out.empty() || m.video.cursorColumn != cursorColumn_ || m.video.cursorRow != cursorRow_) {
    int c = m.video.cursorColumn < pc::kColumns ? m.video.cursorColumn : pc::kColumns - 1;
    int r = m.video.cursorRow < pc::kRows ? m.video.cursorRow : pc::kRows - 1;
    moveTo(c, r, out);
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
