#pragma once
// The program's spine: the modules' start, the main sequence, the end.
#include <string>
#include <vector>

namespace pc {
class Machine;
}

// Runs the magazine once on `machine` with its command-line parameters; returns the exit code.
int RunProgram(pc::Machine& machine, const std::vector<std::string>& parameters);

// Puts every program-wide variable back to its state at program start.
void ResetProgramState();
