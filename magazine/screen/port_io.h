#pragma once
// The processor's IN and OUT, as the magazine writes the palette and the keyboard controller.
#include <cstdint>

void PortOut(uint16_t port, uint8_t value);
uint8_t PortIn(uint16_t port);
