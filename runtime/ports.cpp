/*
 * Passes port reads and writes unchanged to the bound machine.
 */
#include "runtime/ports.h"

#include "runtime/inside/bound_machine.h"

namespace runtime {

void OutPort(uint16_t port, uint8_t value) {
  Pc().out(port, value);
}
uint8_t InPort(uint16_t port) {
  return Pc().in(port);
}

}  // namespace runtime
