/*
 * Hands the machine's address to the layer's single stored pointer.
 */
#include "runtime/binding.h"

#include "runtime/inside/bound_machine.h"

namespace runtime {
void BindMachine(pc::Machine* machine) {
  BindPc(machine);
}
}  // namespace runtime
