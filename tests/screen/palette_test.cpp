/*
 * Checks the palette code against the machine's own DAC array: single entries, block writes,
 * scaling by a fade level and whole fades. The fades run on the virtual clock under a scripted
 * front end without keys, and the colours are sampled each time a delay begins. A fade takes its
 * colours from the table that SavePalette fills, not from the DAC, so a picture can go to black
 * and come back.
 */
#include "magazine/screen/palette.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "pc/hardware/clock.h"
#include "tests/screen/scripted_front_end.h"
#include "tests/support/machine_fixture.h"

namespace {
struct PaletteTest : MachineTest {
  // The DAC entries 0..2 at every step of a fade: each step is held by the delay that follows
  // its write.
  std::vector<std::array<uint8_t, 9>> Steps(void (*fade)(unsigned), unsigned delayMs) {
    ScriptedFrontEnd fe({});
    std::vector<std::array<uint8_t, 9>> steps;
    // Set again for each fade, as one test runs two. A single delay that starts off a retrace
    // boundary clears it for the rest of that fade.
    retracesEnded = true;
    // The front end calls this before time moves, so the DAC still holds the colours of the step
    // being shown. Retrace waits are passed over here and counted afterwards from the noted waits.
    fe.onWait = [&](pc::Board& m, const NotedWait& w) {
      if (w.why != pc::WaitKind::Delay) return;
      std::array<uint8_t, 9> s;
      for (int i = 0; i < 9; ++i) s[static_cast<size_t>(i)] = m.dac.entries[i / 3][i % 3];
      steps.push_back(s);
      // The write came right after a retrace ended.
      if (pc::Clock::nextRetraceUs(w.startUs - 1, 70) != w.startUs) retracesEnded = false;
    };
    machine->setFrontEnd(&fe);
    fade(delayMs);
    // The front end is local to this call, so the machine must let go of it before the return.
    machine->setFrontEnd(nullptr);
    retraces = 0;
    for (const auto& w : fe.waits) retraces += w.why == pc::WaitKind::Retrace;
    return steps;
  }
  int retraces = 0;
  bool retracesEnded = true;
};
}  // namespace

TEST_F(PaletteTest, DacEntriesGoThroughThePorts) {
  WriteDacEntry(17, 1, 2, 3);
  DacColour c = ReadDacEntry(17);
  EXPECT_EQ(c.red, 1);
  EXPECT_EQ(c.green, 2);
  EXPECT_EQ(c.blue, 3);
  EXPECT_EQ(machine->dac.entries[17][2], 3);

  uint8_t table[768];
  ReadDacPalette(table);
  EXPECT_EQ(table[17 * 3 + 1], 2);
  EXPECT_EQ(table[7 * 3], machine->dac.entries[7][0]);
  EXPECT_EQ(table[255 * 3 + 2], machine->dac.entries[255][2]);
}

// Ten entries from 250 on: bytes 1 to 18 fill entries 250 to 255, then 19 to 30 fill 0 to 3. The
// 42 in entry 4 shows that the block stops there.
TEST_F(PaletteTest, WriteDacBlockWrapsAfterEntry255) {
  std::vector<uint8_t> table(30);
  for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<uint8_t>(i + 1);
  machine->dac.entries[4][0] = 42;
  WriteDacBlock(table.data(), 250, 10);
  EXPECT_EQ(machine->dac.entries[250][0], 1);
  EXPECT_EQ(machine->dac.entries[255][2], 18);
  EXPECT_EQ(machine->dac.entries[0][0], 19);
  EXPECT_EQ(machine->dac.entries[3][2], 30);
  EXPECT_EQ(machine->dac.entries[4][0], 42);
}

// A component becomes level * value / 63, cut to a whole number: at level 62, 40 gives 2480 / 63 =
// 39 and 1 gives 0.
TEST_F(PaletteTest, ScaledPaletteDropsTheRemainder) {
  FadeTable[0] = 63;
  FadeTable[1] = 1;
  FadeTable[2] = 40;
  struct Level {
    int level;
    uint8_t full, one, forty;
  } levels[] = {{63, 63, 1, 40}, {62, 62, 0, 39}, {32, 32, 0, 20}, {1, 1, 0, 0}, {0, 0, 0, 0}};
  for (const auto& l : levels) {
    WriteScaledPalette(l.level);
    EXPECT_EQ(machine->dac.entries[0][0], l.full) << l.level;
    EXPECT_EQ(machine->dac.entries[0][1], l.one) << l.level;
    EXPECT_EQ(machine->dac.entries[0][2], l.forty) << l.level;
  }
}

TEST_F(PaletteTest, FadesRunSixtyFourRetracePacedSteps) {
  WriteDacEntry(0, 63, 1, 0);
  WriteDacEntry(1, 10, 20, 30);
  WriteDacEntry(2, 0, 63, 62);
  // FadeIn depends on this copy, because FadeOut leaves the DAC itself black.
  SavePalette();

  auto out = Steps(FadeOut, 2);
  ASSERT_EQ(out.size(), 64u);
  EXPECT_EQ(retraces, 64);
  EXPECT_TRUE(retracesEnded);
  EXPECT_EQ(FadeLevel, 0);
  // Step 0 still shows the full colours at level 63 and step 63 is black, hence 64 steps and not
  // 63.
  for (size_t k = 0; k < out.size(); ++k) {
    int level = 63 - static_cast<int>(k);
    EXPECT_EQ(out[k][0], level) << k;                // a component of 63 shows the level
    EXPECT_EQ(out[k][1], level == 63 ? 1 : 0) << k;  // one of 1 shows only at full level
  }
  EXPECT_EQ(out.back(), (std::array<uint8_t, 9>{}));

  auto in = Steps(FadeIn, 1);
  ASSERT_EQ(in.size(), 64u);
  EXPECT_EQ(FadeLevel, 63);
  EXPECT_EQ(in.front(), (std::array<uint8_t, 9>{}));
  EXPECT_EQ(in.back(), (std::array<uint8_t, 9>{63, 1, 0, 10, 20, 30, 0, 63, 62}));
  EXPECT_EQ(ReadDacEntry(1).green, 20);
}

TEST_F(PaletteTest, FadeInWithoutASavedTableStaysBlack) {
  for (const auto& step : Steps(FadeIn, 1)) EXPECT_EQ(step, (std::array<uint8_t, 9>{}));
  // Entry 63 lies outside the three entries that Steps samples.
  EXPECT_EQ(machine->dac.entries[63][0], 0);
}
