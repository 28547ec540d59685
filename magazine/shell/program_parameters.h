#pragma once
// The program's command-line parameters, set once at the start of the run and read by the
// start-up (the build-mode switch is the first one).
#include <string>
#include <vector>

void SetProgramParameters(const std::vector<std::string>& parameters);
// The first command-line parameter, empty when there is none.
const std::string& ProgramParameter();
