/*
 * Passes each port access straight on to the runtime's port functions.
 */
#include "magazine/screen/port_io.h"

#include "runtime/ports.h"

void PortOut(uint16_t port, uint8_t value) {
  runtime::OutPort(port, value);
}
uint8_t PortIn(uint16_t port) {
  return runtime::InPort(port);
}
