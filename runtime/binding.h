#pragma once
// The machine the run-time layer serves: bound once, before the magazine starts, by whoever built
// it. Only the run-time layer reaches into it.
namespace pc {
class Machine;
}

namespace runtime {
void BindMachine(pc::Machine* machine);
}  // namespace runtime
