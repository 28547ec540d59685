#include "pc/hardware/opl_chip.h"

#include <adplug/wemuopl.h>

#include <mutex>

namespace pc {

namespace {
// Woody's emulator keeps its wave tables and scratch buffers in file-wide statics, so every chip
// of the process takes the same lock.
std::mutex EmulatorLock;
}  // namespace

// Woody's OPL (from DOSBox): of AdPlug's emulators the most faithful one that stays well inside
// the sound output's share of a core (Nuked's takes about 4 %), and with headroom for nine loud
// channels where MAME's and Ken Silverman's clip; see bench/music_bench.
OplChip::OplChip() {
  std::lock_guard<std::mutex> lock(EmulatorLock);
  emulator_ = std::make_unique<CWemuopl>(kSampleRate, true, false);
}

OplChip::~OplChip() {
  std::lock_guard<std::mutex> lock(EmulatorLock);
  emulator_.reset();
}

void OplChip::write(int reg, int value) {
  std::lock_guard<std::mutex> lock(EmulatorLock);
  emulator_->write(reg & 0xFF, value & 0xFF);
}

void OplChip::reset() {
  std::lock_guard<std::mutex> lock(EmulatorLock);
  emulator_->init();
}

void OplChip::render(int16_t* out, std::size_t frames) {
  std::lock_guard<std::mutex> lock(EmulatorLock);
  // The emulator renders in pieces that fit an int.
  while (frames > 0) {
    int n = frames > 4096 ? 4096 : static_cast<int>(frames);
    emulator_->update(out, n);
    out += n;
    frames -= static_cast<std::size_t>(n);
  }
}

}  // namespace pc
