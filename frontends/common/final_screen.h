#pragma once
// The text screen a DOS program leaves behind, as text for whoever started the program.
#include <string>

namespace pc {
class Machine;
}

namespace frontends {

// The rows down to the last that holds anything, trailing blanks dropped, code page 437 as UTF-8;
// with `colour`, each run of cells in its 24-bit DAC colours.
std::string FinalScreenText(const pc::Machine& machine, bool colour);

}  // namespace frontends
