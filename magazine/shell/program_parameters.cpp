/*
 * Keeps its own copy of the parameters; with none, callers get a reference to a lasting empty
 * string.
 */
#include "magazine/shell/program_parameters.h"

namespace {
std::vector<std::string> Parameters;
const std::string NoParameter;
}  // namespace

void SetProgramParameters(const std::vector<std::string>& parameters) {
  Parameters = parameters;
}

const std::string& ProgramParameter() {
  return Parameters.empty() ? NoParameter : Parameters[0];
}
