#include "runtime/binding.h"

#include "runtime/bound_machine.h"

namespace runtime {
namespace {
pc::Machine* BoundMachine = nullptr;
}  // namespace

void BindMachine(pc::Machine* machine) {
  BoundMachine = machine;
}
pc::Machine& Pc() {
  return *BoundMachine;
}
}  // namespace runtime
