// How long a front end on the real clock sleeps while the program waits for a key: once the
// frame was compared with the one shown and found the same, and nothing on it moves by itself,
// until input (or a while); while something blinks, or the program has just drawn, no longer
// than to the next frame. Decisions only: no wall time passes.
#include "frontends/common/wait_policy.h"

#include <gtest/gtest.h>

#include "frontends/common/frame_pacer.h"
#include "pc/machine.h"

TEST(WaitPolicy, AKeyWaitSleepsLongOnlyWhileNothingMoves) {
  struct Case {
    const char* what;
    void (*setUp)(pc::Machine&);
    bool timeless;
  } cases[] = {
      {"text, cursor hidden", [](pc::Machine& m) { m.video.cursorStart = 0x20; }, true},
      {"text, the cursor showing", [](pc::Machine& m) { m.video.cursorStart = 6; }, false},
      {"text, a character blinking",
       [](pc::Machine& m) {
         m.video.cursorStart = 0x20;
         m.video.attrAt(79, 24) = 0x87;
       },
       false},
      {"a picture, with the cursor's setting showing",
       [](pc::Machine& m) {
         m.video.cursorStart = 6;
         m.video.mode = pc::kModeVesa101;
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pc::Machine m(pc::ClockKind::Virtual);
    c.setUp(m);
    EXPECT_EQ(frontends::FramePacer::timeless(m), c.timeless);
  }
}

TEST(WaitPolicy, OnlyAFrameFoundAsShownCountsAsStill) {
  pc::Machine m(pc::ClockKind::Virtual);
  frontends::FramePacer pacer;
  struct Step {
    const char* what;
    void (*change)(pc::Machine&);
    uint64_t frame;
    bool unchanged;
  } steps[] = {
      {"the first frame", [](pc::Machine&) {}, 1, false},
      {"the same again", [](pc::Machine&) {}, 2, true},
      {"a character drawn", [](pc::Machine& n) { n.video.charAt(3, 3) = 'A'; }, 3, false},
      {"nothing since", [](pc::Machine&) {}, 4, true},
      {"a colour changed", [](pc::Machine& n) { n.dac.entries[1][0] = 63; }, 5, false},
      {"nothing since", [](pc::Machine&) {}, 6, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change(m);
    pacer.change(m, s.frame);
    EXPECT_EQ(pacer.unchangedAt(s.frame), s.unchanged);
    EXPECT_FALSE(pacer.unchangedAt(s.frame + 1));  // a frame not yet compared
  }
}

TEST(WaitPolicy, AStillKeyWaitWakesOnlyAWhileLater) {
  pc::Machine m(pc::ClockKind::Virtual);
  frontends::WaitPolicy policy;
  const uint64_t now = m.nowUs(), frame = 1000000 / static_cast<uint64_t>(m.refreshHz()) + 1;
  struct Case {
    pc::WaitKind why;
    uint64_t deadline, inputDeadline;
    bool still;
    uint64_t atMost, atLeast;
  } cases[] = {
      {pc::WaitKind::Key, 0, 0, false, now + frame, now},
      {pc::WaitKind::Key, 0, 0, true, now + frontends::WaitPolicy::kIdleWakeUs,
       now + frontends::WaitPolicy::kIdleWakeUs},
      // A pending Esc still has the pump back in time.
      {pc::WaitKind::Key, 0, now + 5000, true, now + 5000, now + 5000},
      // Only a key wait sleeps long: a delay's end and the frames go on as before.
      {pc::WaitKind::Delay, now + 200000, 0, true, now + frame, now},
  };
  for (const Case& c : cases) {
    uint64_t wake = policy.wakeUs(m, c.why, c.deadline, c.inputDeadline, c.still);
    EXPECT_LE(wake, c.atMost);
    EXPECT_GE(wake, c.atLeast);
  }
}
