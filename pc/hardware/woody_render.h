#pragma once
// Woody's OPL emulator (AdPlug's, from DOSBox) renders one sample at a time through a call per
// operator and step. This renders the same samples from the same chip state, bit for bit, with
// the emulator's arithmetic in its order, but each operator's changing part kept in registers
// and the channels' chains of work side by side: about twice as fast. Modes it does not cover
// (OPL3, the rhythm section, other output formats) go to the emulator. Its sample loop follows
// the emulator's (woodyopl.cpp), and so comes under the emulator's licence, LGPL-2.1 or later.
#include <cstddef>
#include <cstdint>

class OPLChipClass;

namespace pc {

// The next `frames` mono 16-bit samples of `chip`, initialised for mono 16-bit output; the
// chip's state moves on exactly as under its own adlib_getsample.
void RenderWoody(OPLChipClass& chip, int16_t* out, std::size_t frames);

}  // namespace pc
