#pragma once
// A virtual PC in a fresh folder for the picture tests, with small GIF files built on the spot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "magazine/media/gif.h"
#include "magazine/media/picture.h"
#include "magazine/media/vesa_display.h"
#include "runtime/run_error.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/temp_dir.h"
#include "tools/gif/gif_writer.h"

class PictureTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    machine->dos.setDirectory(dir.path());
  }
  void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    dir.write(name, std::string(bytes.begin(), bytes.end()));
  }
  // Reads and draws a picture file as the display does, without the wait for Enter.
  void Decode(const std::string& name) {
    ReadPictureHeader(name);
    DecodePicture(true);
    ASSERT_EQ(machine->dos.close(PictureFile), 0);
  }
  uint8_t Screen(int x, int y) const {
    return machine->vesa.memory[static_cast<size_t>(y) * 640 + x];
  }
  // Where the screen differs from the picture's pixels (inside the picture), or -1.
  long FirstDifference(const tools::IndexedPicture& pic) const {
    for (int y = 0; y < pic.height && y < 480; ++y)
      for (int x = 0; x < pic.width && x < 640; ++x)
        if (Screen(x, y) != pic.at(x, y)) return static_cast<long>(y) * 640 + x;
    return -1;
  }
  TempDir dir;
};

// A picture of `colours` colours whose pixels follow a pattern with runs, repeats and noise.
inline tools::IndexedPicture PatternPicture(int width, int height, int colours, unsigned seed = 1) {
  tools::IndexedPicture pic;
  pic.width = width;
  pic.height = height;
  for (int i = 0; i < colours; ++i)
    pic.colours.push_back({static_cast<uint8_t>(i * 37), static_cast<uint8_t>(255 - i),
                           static_cast<uint8_t>(i * 5 + 3)});
  uint32_t r = seed;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      r = r * 1103515245u + 12345u;
      int v = (x / 7 + y / 3) % colours;  // runs
      if ((r >> 16) % 5 == 0)
        v = static_cast<int>((r >> 20) % static_cast<uint32_t>(colours));  // noise
      pic.pixels.push_back(static_cast<uint8_t>(v));
    }
  return pic;
}

// The codes of a hand-made stream, each with its width in bits.
using Codes = std::vector<std::pair<int, int>>;
// A GIF file of a `width` x `height` picture with a global table of 2^bits colours and the given
// minimum code size, whose data are `codes` cut into sub-blocks of `blockSize` bytes (0 leaves out
// the block terminator).
inline std::vector<uint8_t> HandMadeGif(int width, int height, int bits, int minCodeSize,
                                        const Codes& codes, int blockSize = 255,
                                        bool terminate = true) {
  std::vector<uint8_t> out = {'G', 'I', 'F', '8', '7', 'a'};
  auto word = [&](int v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  word(width);
  word(height);
  out.push_back(static_cast<uint8_t>(0x80 | (bits - 1)));
  out.push_back(0);
  out.push_back(0);
  for (int i = 0; i < (1 << bits); ++i)
    for (int k = 0; k < 3; ++k) out.push_back(static_cast<uint8_t>(i * (k + 1) * 4));
  out.push_back(0x2C);
  word(0);
  word(0);
  word(width);
  word(height);
  out.push_back(0);
  out.push_back(static_cast<uint8_t>(minCodeSize));
  std::vector<uint8_t> data;
  uint32_t acc = 0;
  int count = 0;
  for (auto [code, size] : codes) {
    acc |= static_cast<uint32_t>(code) << count;
    count += size;
    while (count >= 8) {
      data.push_back(static_cast<uint8_t>(acc));
      acc >>= 8;
      count -= 8;
    }
  }
  if (count) data.push_back(static_cast<uint8_t>(acc));
  for (size_t at = 0; at < data.size(); at += static_cast<size_t>(blockSize)) {
    size_t n = std::min(data.size() - at, static_cast<size_t>(blockSize));
    out.push_back(static_cast<uint8_t>(n));
    out.insert(out.end(), data.begin() + static_cast<long>(at),
               data.begin() + static_cast<long>(at + n));
  }
  if (terminate) {
    out.push_back(0);
    out.push_back(0x3B);
  }
  return out;
}
