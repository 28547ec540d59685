#include "pc/opl_chip.h"

#include <adplug/wemuopl.h>

namespace pc {

// Woody's OPL (from DOSBox): the emulator that sounds closest to the chip within the sound
// output's share of the processor, with headroom for nine loud channels (see bench/music_bench).
OplChip::OplChip() : emulator_(std::make_unique<CWemuopl>(kSampleRate, true, false)) {}

OplChip::~OplChip() = default;

void OplChip::write(int reg, int value) {
  std::lock_guard<std::mutex> lock(mutex_);
  emulator_->write(reg & 0xFF, value & 0xFF);
}

void OplChip::reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  emulator_->init();
}

void OplChip::render(int16_t* out, std::size_t frames) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The emulator renders in pieces that fit an int.
  while (frames > 0) {
    int n = frames > 4096 ? 4096 : static_cast<int>(frames);
    emulator_->update(out, n);
    out += n;
    frames -= static_cast<std::size_t>(n);
  }
}

}  // namespace pc
