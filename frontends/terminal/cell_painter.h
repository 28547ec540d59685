#pragma once
// The 80x25 text page as terminal output: code page 437 as UTF-8, colours from the DAC in 24 bits,
// the nearest of 256, or (where the terminal lets its palette be set) the sixteen text colours in
// the terminal's own colour registers, so that a palette change is a few bytes instead of a
// repaint; blink as SGR 5. Only the cells that changed since the last frame, each with only the
// parts of the pen and the cursor move that differ, in their shortest forms.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pc {
class Board;
}

namespace frontends {

// Palette16: the sixteen basic colours, nearest to the DAC's, for a terminal that has no more.
enum class ColourDepth { TrueColour, Palette256, Registers, Palette16 };
// How a terminal's colour registers are set: OSC 4 (xterm and those that follow it), or the Linux
// console's own ESC ] P.
enum class RegisterForm { Osc4, LinuxConsole };

// The xterm 256-colour index nearest to an RGB colour (cube and grey ramp).
int Nearest256(uint8_t r, uint8_t g, uint8_t b);
// The index (0 to 15, ANSI order) of the nearest of the sixteen basic terminal colours.
int Nearest16(uint8_t r, uint8_t g, uint8_t b);
// What gives the terminal its own palette back.
const char* RegisterReset(RegisterForm form);

class CellPainter {
 public:
  // What to send so that the terminal shows the page (with its top-left cell at the terminal's
  // top-left); empty when nothing changed. With a `budget`, stops after the cell that reaches
  // that many bytes; the next paint goes on from there.
  std::string paint(const pc::Board& m, ColourDepth depth, size_t budget = 0);
  // Cells left unsent by a paint that reached its budget.
  bool incomplete() const { return incomplete_; }
  void invalidate() { valid_ = false; }
  void setRegisterForm(RegisterForm form) { form_ = form; }

 private:
  struct Cell {
    uint8_t ch = 0;
    uint32_t fg = 0, bg = 0;  // 24-bit colours, 256-colour or register indices
    bool blink = false;
    bool operator==(const Cell&) const = default;
  };
  Cell cellAt(const pc::Board& m, int column, int row, ColourDepth depth) const;
  void setRegisters(const pc::Board& m, std::string& out);
  void moveTo(int column, int row, std::string& out);
  void setPen(const Cell& c, ColourDepth depth, std::string& out);
  // Whether the unchanged cell `i`, where the cursor stands, is best sent again: plain text in
  // the pen, with a changed cell within the next few.
  bool bridges(const pc::Board& m, size_t i, ColourDepth depth) const;
  // How many cells from this one to the end of the row are blank in its background (0 if not
  // all are).
  int blanksToEnd(const pc::Board& m, int column, int row, ColourDepth depth) const;

  std::vector<Cell> last_;
  bool valid_ = false;
  bool incomplete_ = false;
  size_t resumeAt_ = 0;
  RegisterForm form_ = RegisterForm::Osc4;
  uint32_t registers_[16] = {};
  bool registersValid_ = false;
  int atColumn_ = -1, atRow_ = -1;  // the terminal's cursor after our writes; -1 unknown
  Cell pen_;
  bool penValid_ = false;
  int cursorColumn_ = -1, cursorRow_ = -1;
  int cursorShown_ = -1;
};

}  // namespace frontends
