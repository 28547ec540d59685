#pragma once
// Inside the run-time layer: the bound machine. Only the run-time layer may use this folder.
#include "pc/machine.h"

namespace runtime {
pc::Machine& Pc();
void BindPc(pc::Machine* machine);
}  // namespace runtime
