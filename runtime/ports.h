#pragma once
// The processor's IN and OUT: the DAC (3C7h, 3C8h, 3C9h), the input status (3DAh) and the
// keyboard controller (60h, its lights).
#include <cstdint>

namespace runtime {

void OutPort(uint16_t port, uint8_t value);
uint8_t InPort(uint16_t port);

}  // namespace runtime
