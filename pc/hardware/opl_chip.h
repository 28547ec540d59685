#pragma once
// The OPL2 FM chip behind the AdLib ports 388h/389h, emulated in software. Register writes come
// from the program's side, rendering from the sound output's side; each call is safe against the
// other, and against every other chip in the process (the emulator keeps shared tables).
#include <cstddef>
#include <cstdint>
#include <memory>

class OPLChipClass;

namespace pc {

class OplChip {
 public:
  // The chip's output is rendered at this rate, one channel.
  static constexpr int kSampleRate = 44100;

  OplChip();
  ~OplChip();
  OplChip(const OplChip&) = delete;
  OplChip& operator=(const OplChip&) = delete;

  // Register `reg` (0-FFh) := `value`, as an index write to 388h and a data write to 389h.
  void write(int reg, int value);
  // Power-on state: every register zero, every operator silent.
  void reset();
  // The next `frames` samples of the chip's output.
  void render(int16_t* out, std::size_t frames);

 private:
  std::unique_ptr<OPLChipClass> emulator_;
};

}  // namespace pc
