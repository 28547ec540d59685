#pragma once
// Mode 101h pictures in a terminal through libchafa: sixels or the kitty graphics protocol where
// the terminal has them, coloured block symbols elsewhere.
#include <string>

#include "frontends/terminal/cell_painter.h"

namespace pc {
struct Frame;
}

namespace frontends {

enum class PictureMode { Symbols, Sixels, Kitty };

// From the environment (TERM, KITTY_WINDOW_ID, ...), as libchafa's terminal database knows them.
PictureMode DetectPictureMode();

// The picture fitted into columns x rows cells, as bytes to send after moving to the top left.
std::string PaintPicture(const pc::Frame& frame, int columns, int rows, PictureMode mode,
                         ColourDepth depth);

}  // namespace frontends
