#pragma once
// Inside the run-time layer: the bound machine.
#include "pc/machine.h"

namespace runtime {
pc::Machine& Pc();
}  // namespace runtime
