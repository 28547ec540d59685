#include "pc/hardware/woody_render.h"

#include <adplug/woodyopl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kRate = 44100;

// Two chips fed the same writes: one rendered by RenderWoody, one by the emulator itself.
struct Pair {
  std::unique_ptr<OPLChipClass> fast = std::make_unique<OPLChipClass>();
  std::unique_ptr<OPLChipClass> own = std::make_unique<OPLChipClass>();
  Pair() {
    fast->adlib_init(kRate, 1, 2);
    own->adlib_init(kRate, 1, 2);
  }
  void write(int reg, int value) {
    fast->adlib_write(static_cast<Bitu>(reg), static_cast<Bit8u>(value));
    own->adlib_write(static_cast<Bitu>(reg), static_cast<Bit8u>(value));
  }
  // Renders `frames` both ways; false at the first sample or state that differs. The rhythm
  // section's noise comes from rand(), so both start from the same seed.
  ::testing::AssertionResult render(std::size_t frames, unsigned seed) {
    std::vector<int16_t> a(frames), b(frames);
    std::srand(seed);
    pc::RenderWoody(*fast, a.data(), frames);
    std::srand(seed);
    own->adlib_getsample(b.data(), static_cast<Bits>(frames));
    for (std::size_t i = 0; i < frames; ++i) {
      if (a[i] != b[i])
        return ::testing::AssertionFailure()
               << "sample " << i << " of " << frames << ": " << a[i] << " against " << b[i];
    }
    if (std::memcmp(fast->op, own->op, sizeof fast->op) != 0)
      return ::testing::AssertionFailure() << "the operators' states differ";
    if (fast->vibtab_pos != own->vibtab_pos || fast->tremtab_pos != own->tremtab_pos)
      return ::testing::AssertionFailure() << "the vibrato or tremolo position differs";
    return ::testing::AssertionSuccess();
  }
};

// Registers of operator `op` (0-17, as the chip numbers its slots) and of channel `ch`.
constexpr int kSlot[18] = {0, 1, 2, 8, 9, 10, 16, 17, 18, 3, 4, 5, 11, 12, 13, 19, 20, 21};

struct Voice {
  int ch;
  int mult, level, attack, decay, sustain, release, wave;  // both operators alike
  int flags;     // 0x20 register bits: tremolo 80h, vibrato 40h, sustaining 20h, KSR 10h
  int feedback;  // the C0h register: feedback 0Eh, additive 01h
  int fnum, block;
};

void Play(Pair& p, const Voice& v) {
  for (int op : {v.ch, v.ch + 9}) {
    int s = kSlot[op];
    p.write(0x20 + s, v.flags | v.mult);
    p.write(0x40 + s, v.level);
    p.write(0x60 + s, v.attack << 4 | v.decay);
    p.write(0x80 + s, v.sustain << 4 | v.release);
    p.write(0xE0 + s, v.wave);
  }
  p.write(0xC0 + v.ch, v.feedback);
  p.write(0xA0 + v.ch, v.fnum & 0xFF);
  p.write(0xB0 + v.ch, 0x20 | v.block << 2 | v.fnum >> 8);
}

TEST(WoodyRender, RendersTheEmulatorsOwnSamplesAndStates) {
  // Each case: the voices keyed on, then rendered in odd pieces, keyed off, rendered to silence.
  struct Case {
    const char* name;
    int bd;  // the BDh register: tremolo depth 80h, vibrato depth 40h, rhythm section 20h
    std::vector<Voice> voices;
  };
  const Case cases[] = {
      {"frequency modulation with feedback, decay to a held level",
       0,
       {{0, 1, 0x10, 12, 5, 4, 6, 0, 0x20, 0x0E, 0x2AE, 4},
        {4, 2, 0x05, 15, 3, 2, 3, 0, 0x20, 0x06, 0x158, 3}}},
      {"the two operators added, with vibrato and tremolo, deep",
       0xC0,
       {{1, 1, 0x00, 10, 4, 3, 5, 0, 0xE0, 0x01, 0x200, 5},
        {5, 4, 0x08, 13, 2, 7, 2, 0, 0xC0, 0x0B, 0x0FF, 2}}},
      {"vibrato and tremolo, shallow, on every channel",
       0,
       {{0, 1, 0x00, 9, 4, 3, 5, 0, 0xE0, 0x0E, 0x1F0, 4},
        {1, 2, 0x00, 9, 4, 3, 5, 0, 0xC0, 0x04, 0x2F0, 4},
        {2, 3, 0x00, 9, 4, 3, 5, 0, 0xA0, 0x01, 0x3F0, 4},
        {3, 1, 0x00, 9, 4, 3, 5, 0, 0x80, 0x02, 0x100, 5},
        {4, 1, 0x00, 9, 4, 3, 5, 0, 0x60, 0x08, 0x180, 5},
        {5, 1, 0x00, 9, 4, 3, 5, 0, 0x40, 0x0A, 0x280, 3},
        {6, 1, 0x00, 9, 4, 3, 5, 0, 0x20, 0x0C, 0x380, 3},
        {7, 1, 0x00, 9, 4, 3, 5, 0, 0x10, 0x0E, 0x080, 6},
        {8, 1, 0x00, 9, 4, 3, 5, 0, 0x30, 0x00, 0x2A0, 6}}},
      {"a decay that never reaches its level (15), no sustaining",
       0,
       {{2, 1, 0x00, 15, 1, 15, 1, 0, 0x00, 0x0E, 0x2AE, 4}}},
      {"attack, decay and release at their extremes",
       0,
       {{0, 1, 0x00, 15, 15, 0, 15, 0, 0x30, 0x0E, 0x3FF, 7},
        {1, 1, 0x00, 1, 0, 15, 0, 0, 0x20, 0x0E, 0x001, 0},
        {2, 15, 0x3F, 0, 7, 8, 7, 0, 0x00, 0x0E, 0x2AE, 4}}},
      {"the rhythm section, left to the emulator",
       0x3F,
       {{6, 1, 0x00, 15, 5, 4, 6, 0, 0x20, 0x0E, 0x2AE, 3},
        {7, 1, 0x00, 15, 5, 4, 6, 0, 0x20, 0x00, 0x158, 4},
        {8, 1, 0x00, 15, 5, 4, 6, 0, 0x20, 0x00, 0x1A0, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pair p;
    p.write(0x01, 0x20);  // waveform select on
    p.write(0xBD, c.bd);
    for (const Voice& v : c.voices) Play(p, v);
    unsigned seed = 1;
    for (std::size_t frames : {1u, 511u, 512u, 513u, 2423u, 4096u, 10000u})
      ASSERT_TRUE(p.render(frames, seed++));
    for (const Voice& v : c.voices) p.write(0xB0 + v.ch, v.block << 2 | v.fnum >> 8);
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(p.render(2423, seed++));
  }
}

TEST(WoodyRender, RendersAsTheEmulatorUnderRandomWrites) {
  // Random writes to every register a player uses, between pieces of random length: whatever
  // the chip is doing, both renderings stay the same.
  std::mt19937 random(23);
  auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  Pair p;
  p.write(0x01, 0x20);
  for (int step = 0; step < 3000; ++step) {
    int writes = pick(6);
    for (int w = 0; w < writes; ++w) {
      int value = pick(256);
      // Operator registers by slot, channel registers by channel, then the chip-wide ones.
      constexpr int kOperatorBases[] = {0x20, 0x40, 0x60, 0x80, 0xE0};
      constexpr int kChannelBases[] = {0xA0, 0xB0, 0xC0};  // 0xB0: key on and off
      int kind = pick(10);
      if (kind < 5) {
        p.write(kOperatorBases[kind] + kSlot[pick(18)], value);
      } else if (kind < 8) {
        p.write(kChannelBases[kind - 5] + pick(9), value);
      } else if (kind == 8) {
        p.write(0x08, value);
      } else {
        // The rhythm section now and then (where the emulator renders), else tremolo and
        // vibrato depths.
        p.write(0xBD, step % 500 < 50 ? value : value & 0xC0);
      }
    }
    ASSERT_TRUE(p.render(static_cast<std::size_t>(1 + pick(3000)), static_cast<unsigned>(step)))
        << "at step " << step;
  }
}

}  // namespace
