#include "pc/hardware/opl_chip.h"

#include <adplug/woodyopl.h>

#include <mutex>

#include "pc/hardware/woody_render.h"

namespace pc {

namespace {
// Woody's emulator keeps its wave tables and scratch buffers in file-wide statics, so every chip
// of the process takes the same lock.
std::mutex EmulatorLock;
}  // namespace

// Woody's OPL (from DOSBox): of AdPlug's emulators the most faithful one that stays well inside
// the sound output's share of a core (Nuked's takes about 4 %), and with headroom for nine loud
// channels where MAME's and Ken Silverman's clip; see bench/music_bench. The chip is driven as
// AdPlug's CWemuopl drives it (mono, 16-bit, the first register set); RenderWoody renders it.
OplChip::OplChip() {
  std::lock_guard<std::mutex> lock(EmulatorLock);
  emulator_ = std::make_unique<OPLChipClass>();
  emulator_->adlib_init(kSampleRate, 1, 2);
}

OplChip::~OplChip() {
  std::lock_guard<std::mutex> lock(EmulatorLock);
  emulator_.reset();
}

void OplChip::write(int reg, int value) {
  std::lock_guard<std::mutex> lock(EmulatorLock);
  emulator_->adlib_write(static_cast<Bitu>(reg & 0xFF), static_cast<Bit8u>(value & 0xFF));
}

void OplChip::reset() {
  std::lock_guard<std::mutex> lock(EmulatorLock);
  emulator_->adlib_init(kSampleRate, 1, 2);
}

void OplChip::render(int16_t* out, std::size_t frames) {
  std::lock_guard<std::mutex> lock(EmulatorLock);
  RenderWoody(*emulator_, out, frames);
}

}  // namespace pc
