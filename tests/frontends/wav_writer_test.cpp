/*
 * Appends 16-bit samples through a WavWriter in pieces of different sizes, then reads the file
 * back and compares the header and the samples with what went in. The header is 44 bytes, so its
 * size fields follow from the sample count alone. A second test opens a path in a folder that does
 * not exist, where both open and close must return false.
 */
#include "frontends/headless/wav_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

// Little-endian, built from the highest byte down: 44 AC 00 00 gives 0xAC44, which is 44100.
uint32_t Get32(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(s[at + i]);
  return v;
}

TEST(WavWriter, HeaderCountsEverySampleAppendedInAnyPieces) {
  struct Case {
    std::vector<size_t> pieces;
    int rate;
  };
  const Case cases[] = {{{}, 44100}, {{1}, 44100}, {{4096, 4096, 7}, 22050}, {{0, 3, 0}, 48000}};
  for (const Case& c : cases) {
    TempDir dir;
    frontends::WavWriter wav;
    ASSERT_TRUE(wav.open(dir.file("out.wav"), c.rate));
    std::vector<int16_t> all;
    for (size_t n : c.pieces) {
      std::vector<int16_t> piece(n);
      // The values run on from piece to piece, starting at -3, so a lost or swapped piece shows.
      for (size_t i = 0; i < n; ++i) piece[i] = static_cast<int16_t>(all.size() + i - 3);
      wav.append(piece.data(), piece.size());
      all.insert(all.end(), piece.begin(), piece.end());
    }
    ASSERT_TRUE(wav.close());
    std::string f = dir.read("out.wav");
    ASSERT_EQ(f.size(), 44 + all.size() * 2);
    EXPECT_EQ(f.substr(0, 4), "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, so three samples give 42.
    EXPECT_EQ(Get32(f, 4), 36 + all.size() * 2);
    EXPECT_EQ(f.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(Get32(f, 24), static_cast<uint32_t>(c.rate));
    EXPECT_EQ(Get32(f, 28), static_cast<uint32_t>(c.rate) * 2);
    EXPECT_EQ(Get32(f, 20), 0x00010001u);  // PCM, mono
    EXPECT_EQ(Get32(f, 32), 0x00100002u);  // 2 bytes a frame, 16 bits
    EXPECT_EQ(f.substr(36, 4), "data");
    EXPECT_EQ(Get32(f, 40), all.size() * 2);
    std::vector<int16_t> back(all.size());
    if (!all.empty()) std::memcpy(back.data(), f.data() + 44, all.size() * 2);
    EXPECT_EQ(back, all);
  }
}

TEST(WavWriter, AFileThatCannotBeCreatedIsReported) {
  TempDir dir;
  frontends::WavWriter wav;
  EXPECT_FALSE(wav.open(dir.file("no-such-folder/out.wav"), 44100));
  EXPECT_FALSE(wav.close());
}

}  // namespace
