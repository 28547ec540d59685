/*
 * Checks the frame-end arithmetic and the virtual clock on their own, then the retrace bit,
 * palette ports and text mode reset through a whole machine. Each test builds its own machine or
 * clock, so neither time nor palette carries over.
 */
#include "pc/hardware/clock.h"

#include <gtest/gtest.h>

#include "pc/bios/video_bios.h"
#include "pc/machine.h"

TEST(Clock, RetracesEndOnTheFrameGrid) {
  // 70 Hz: frame n ends at ceil(n * 1e6 / 70) us.
  EXPECT_EQ(pc::Clock::nextRetraceUs(0, 70), 14286u);
  EXPECT_EQ(pc::Clock::nextRetraceUs(14285, 70), 14286u);
  // A time already on a frame's end gives the following one, ceil(2e6 / 70) = 28572; otherwise
  // repeated waits would stand still.
  EXPECT_EQ(pc::Clock::nextRetraceUs(14286, 70), 28572u);
  EXPECT_EQ(pc::Clock::nextRetraceUs(999999, 70), 1000000u);
  EXPECT_EQ(pc::Clock::nextRetraceUs(1000000, 60), 1016667u);
  // 64 waits in a row are 64 frames, whatever the starting point.
  for (uint64_t start : {0ull, 5000ull, 123457ull}) {
    uint64_t t = start;
    for (int i = 0; i < 64; ++i) t = pc::Clock::nextRetraceUs(t, 70);
    // The first wait may cover only part of a frame, hence the tolerance of one frame: from 5000
    // the sum is 914286 - 5000 = 909286.
    EXPECT_NEAR(static_cast<double>(t - start), 64e6 / 70, 1e6 / 70);
  }
}

TEST(Clock, VirtualTimeOnlyMovesForward) {
  pc::Clock c(pc::ClockKind::Virtual);
  c.sleepUntil(500);
  c.sleepUntil(100);
  EXPECT_EQ(c.nowUs(), 500u);
}

TEST(Machine, RetraceStatusPortShowsTheRetraceAtTheFrameEnd) {
  pc::Machine m;
  m.waitRetrace();
  EXPECT_EQ(m.in(0x3DA) & 8, 0);  // just after a retrace: display time
  m.clock.sleepUntil(pc::Clock::nextRetraceUs(m.nowUs(), 70) - 200);
  EXPECT_EQ(m.in(0x3DA) & 8, 8);
}

TEST(Machine, DacPortsAdvanceTheirIndexAfterBlue) {
  pc::Machine m;
  m.out(0x3C8, 255);
  for (uint8_t v : {1, 2, 3, 4, 5, 6}) m.out(0x3C9, v);  // entries 255, then 0
  EXPECT_EQ(m.dac.entries[255][2], 3);
  EXPECT_EQ(m.dac.entries[0][0], 4);
  m.out(0x3C7, 255);
  EXPECT_EQ(m.in(0x3C9), 1);
  EXPECT_EQ(m.in(0x3C9), 2);
  EXPECT_EQ(m.in(0x3C9), 3);
  EXPECT_EQ(m.in(0x3C9), 4);
  // Six writes left the write position at entry 1's red, and the four reads since must not have
  // moved it.
  m.out(0x3C9, 0xFF);  // components are six bits
  m.out(0x3C9, 0);
  m.out(0x3C9, 0);
  EXPECT_EQ(m.dac.entries[1][0], 63);
}

TEST(Machine, ModeThreeBringsBackTheStandardTextState) {
  pc::Machine m;
  // Spoils text, glyph, palette and cursor first, so the checks cannot pass on a new machine's
  // defaults.
  m.video.charAt(3, 3) = 'x';
  m.font.glyphs[65 * 16] = 0x5A;
  m.dac.entries[1][2] = 0;
  m.video.cursorStart = 14;
  pc::SetVideoMode(m, pc::kModeText);
  EXPECT_EQ(m.video.charAt(3, 3), ' ');
  EXPECT_EQ(m.font.glyphs[65 * 16], pc::kBuiltinFont[65 * 16]);
  EXPECT_EQ(m.dac.entries[1][2], 42);   // blue
  EXPECT_EQ(m.dac.entries[20][1], 21);  // brown lives at entry 20
  EXPECT_TRUE(m.video.cursorVisible());
}
