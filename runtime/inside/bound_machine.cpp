/*
 * Keeps one unowned pointer, which must be set before Pc() dereferences it.
 */
#include "runtime/inside/bound_machine.h"

namespace runtime {
namespace {
pc::Machine* BoundMachine = nullptr;
}  // namespace

void BindPc(pc::Machine* machine) {
  BoundMachine = machine;
}
pc::Machine& Pc() {
  return *BoundMachine;
}
}  // namespace runtime
