/*
 * Checks that sound depends on sample positions and not on how callers divide their requests.
 * Rendering or skipping advances one position, and timer hooks, speaker changes and chip output
 * are placed along it. The tests vary the piece sizes, then inspect hook positions or the samples
 * themselves.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "pc/machine.h"

namespace {

// The sound positions at which the timer hook ran.
pc::SoundOutput* Output = nullptr;
// The hook is a plain function without arguments, so it reaches the current machine and its log
// through globals; each case must set both before installing it.
std::vector<uint64_t> TickPositions;
void RecordTick() {
  TickPositions.push_back(Output->position());
}
void OtherHook() {}

TEST(SoundOutput, TimerTicksFallOnTheSameSamplesHoweverTheSoundIsPulled) {
  const uint64_t total = 5 * pc::SoundOutput::kSampleRate;
  std::vector<uint64_t> expected;
  for (uint64_t n = 0; pc::SoundOutput::tickSample(n) < total; ++n)
    expected.push_back(pc::SoundOutput::tickSample(n));
  ASSERT_EQ(expected.size(), 91u);  // 18.2 a second for five seconds
  struct Case {
    const char* name;
    size_t chunk;
    bool heard;
  };
  const Case cases[] = {{"sample by sample", 1, true},       {"odd pieces", 997, true},
                        {"one tick's worth", 2423, true},    {"large pieces", 65536, true},
                        {"skipped, odd pieces", 997, false}, {"skipped at once", total, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pc::Machine m;
    Output = &m.sound;
    TickPositions.clear();
    EXPECT_EQ(m.sound.hookTimer(&RecordTick), nullptr);
    std::vector<int16_t> buffer(c.chunk);
    while (m.sound.position() < total) {
      // The last piece is cut short so that the position ends exactly on the total.
      size_t n = std::min<uint64_t>(c.chunk, total - m.sound.position());
      if (c.heard)
        m.sound.render(buffer.data(), n);
      else
        m.sound.skip(n);
    }
    EXPECT_EQ(TickPositions, expected);
    // Installing a hook returns the previous one, which lets a caller chain or restore it.
    EXPECT_EQ(m.sound.hookTimer(&OtherHook), &RecordTick);
  }
}

TEST(SoundOutput, SpeakerToneSoundsFromItsSampleToItsEnd) {
  struct Case {
    unsigned hz;
    uint64_t onUs, offUs;
  };
  const Case cases[] = {{200, 10000, 60000}, {1100, 123457, 130001}, {440, 0, 500000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hz);
    pc::Machine m;
    // Both changes are queued with their times before any sound is pulled.
    m.speaker.tone(c.onUs, c.hz);
    m.speaker.off(c.offUs);
    std::vector<int16_t> out(pc::SoundOutput::kSampleRate);
    // Pulled in two pieces, the second starting between the two changes.
    size_t first = pc::SoundOutput::sampleAt((c.onUs + c.offUs) / 2);
    m.sound.render(out.data(), first);
    m.sound.render(out.data() + first, out.size() - first);
    const size_t on = pc::SoundOutput::sampleAt(c.onUs), off = pc::SoundOutput::sampleAt(c.offUs);
    int flips = 0;
    for (size_t i = 0; i < out.size(); ++i) {
      // The end is exclusive: the sample at the off time is already silent.
      if (i < on || i >= off) {
        ASSERT_EQ(out[i], 0) << "sample " << i;
      } else {
        ASSERT_EQ(std::abs(out[i]), 6000) << "sample " << i;
        if (i > on && out[i] != out[i - 1]) ++flips;
      }
    }
    // Two flips a period.
    double expected = 2.0 * c.hz * (off - on) / pc::SoundOutput::kSampleRate;
    // For 200 Hz over 50 ms this is 2 * 200 * 0.05 = 20 flips; the margin allows for partial
    // half-periods at the ends.
    EXPECT_NEAR(flips, expected, 2.0);
  }
}

TEST(SoundOutput, ThePoweredUpChipIsSilentAndAResetSilencesIt) {
  pc::Machine m;
  std::vector<int16_t> out(4410);
  m.sound.render(out.data(), out.size());
  for (int16_t s : out) ASSERT_EQ(s, 0);
  // One carrier, full level, key on: a tone.
  m.opl.write(0x20, 0x01);
  m.opl.write(0x23, 0x01);
  m.opl.write(0x43, 0x00);
  m.opl.write(0x63, 0xF0);
  m.opl.write(0x83, 0x00);
  m.opl.write(0xA0, 0x44);
  // Key on comes last, once the operator is set up: 32h holds the key bit, block 4 and the top
  // bits of frequency number 244h, about 440 Hz.
  m.opl.write(0xB0, 0x32);
  m.sound.render(out.data(), out.size());
  int loud = 0;
  for (int16_t s : out) loud = std::max(loud, std::abs(int(s)));
  EXPECT_GT(loud, 1000);
  m.opl.reset();
  m.sound.render(out.data(), out.size());
  for (int16_t s : out) ASSERT_EQ(s, 0);
}

}  // namespace
