#pragma once
// Woody's OPL emulator (AdPlug's, from DOSBox) renders one sample at a time through a call per
// operator and step. This renders the same samples from the same chip state, sample for sample
// and bit for bit, in one tight loop per channel: the emulator's own work, less its overhead.
// Modes it does not cover (OPL3, rhythm, tremolo, other output formats) go to the emulator.
#include <cstddef>
#include <cstdint>

class OPLChipClass;

namespace pc {

// The next `frames` mono 16-bit samples of `chip`, initialised for mono 16-bit output; the
// chip's state moves on exactly as under its own adlib_getsample.
void RenderWoody(OPLChipClass& chip, int16_t* out, std::size_t frames);

}  // namespace pc
