#pragma once
// The colours of the picture being shown: read from the file by the GIF decoder, given to the
// DAC by the picture display when it switches the picture mode on.
#include <cstdint>

extern uint16_t ColourCount;  // entries of the last colour table read
extern uint8_t GlobalColours[768];
extern uint8_t LocalColours[768];
extern bool HasLocalColours;
