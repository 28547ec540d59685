#pragma once
// The text screen a DOS program leaves behind, as text for whoever started the program.
#include <string>

namespace pc {
class Board;
}

namespace frontends {

// The rows down to the last that holds anything, trailing blanks dropped, code page 437 as UTF-8;
// with `colour`, each run of cells in its 24-bit DAC colours.
std::string FinalScreenText(const pc::Board& machine, bool colour);

// Called first thing: a closed standard stream is held open on /dev/null, so that no file the
// run opens takes its number, and a closed standard output is remembered.
void HoldClosedStandardStreams();
// The final screen on standard output; when that is closed or fails, its "Error:" line on
// standard error instead. Then the machine's notes for the host, on standard error.
void PrintFinalScreen(const pc::Board& machine, bool colour);

}  // namespace frontends
