#pragma once
// The 80x25 text page as terminal output: code page 437 as UTF-8, colours from the DAC in 24 bits
// or the nearest of 256 or 16, blink as SGR 5; only the cells that changed since the last frame.
#include <cstdint>
#include <string>
#include <vector>

namespace pc {
class Machine;
}

namespace frontends {

enum class ColourDepth { TrueColour, Palette256, Palette16 };

// The xterm 256-colour index nearest to an RGB colour (cube and grey ramp).
int Nearest256(uint8_t r, uint8_t g, uint8_t b);
// The index (0 to 15, ANSI order) of the nearest of the sixteen basic terminal colours.
int Nearest16(uint8_t r, uint8_t g, uint8_t b);

class CellPainter {
 public:
  // What to send so that the terminal shows the page (with its top-left cell at the terminal's
  // top-left); empty when nothing changed.
  std::string paint(const pc::Machine& m, ColourDepth depth);
  void invalidate() { valid_ = false; }

 private:
  struct Cell {
    uint8_t ch = 0;
    uint32_t fg = 0, bg = 0;
    bool blink = false;
    bool operator==(const Cell&) const = default;
  };
  std::vector<Cell> last_;
  bool valid_ = false;
  int cursorColumn_ = -1, cursorRow_ = -1;
  int cursorShown_ = -1;
};

}  // namespace frontends
