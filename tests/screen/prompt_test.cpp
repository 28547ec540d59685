/*
 * Runs the blocking Enter prompt on the virtual clock and checks when it returns, what it draws
 * and which keyboard lights it sets. The keys are scheduled beforehand, since the call comes back
 * only on Enter or Esc. An undisturbed turn is a 200 ms pause with one light on, then four spinner
 * frames 100 ms apart. A key that comes during a pause is acted on when the pause is over, so
 * Enter at 250 ms ends the call at 300.
 */
#include "magazine/screen/prompt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "magazine/screen/key_input.h"
#include "tests/screen/scripted_front_end.h"
#include "tests/support/machine_fixture.h"

namespace {
struct PromptTest : MachineTest {
  // Runs the prompt with the cursor at column 5 of `row`; returns how long it ran, in ms. Key
  // times count from the call; keys at 0 were typed ahead.
  uint64_t Run(std::vector<TimedKey> keys, int row = 20) {
    uint64_t start = machine->nowUs();
    std::vector<TimedKey> later;
    for (auto k : keys) {
      if (k.atMs == 0) {
        machine->keyboard.push(k.character, k.scanCode);
      } else {
        // The front end compares key times with the machine's clock, which runs on from one call
        // to the next, so times counted from the call are moved by its start.
        k.atMs += start / 1000;
        later.push_back(k);
      }
    }
    ScriptedFrontEnd fe(std::move(later));
    lights.clear();
    // A full 200 ms delay marks the pause after a light change. If a key arrives within it, the
    // rest of the pause is a shorter wait, so the turn is still noted once.
    fe.onWait = [&](pc::Board& m, const NotedWait& w) {
      if (w.why == pc::WaitKind::Delay && w.deadlineUs - w.startUs == 200000)
        lights.push_back(m.keyboard.leds);
    };
    machine->setFrontEnd(&fe);
    MoveCursor(5, row);
    PressEnterPrompt();
    machine->setFrontEnd(nullptr);
    return (machine->nowUs() - start) / 1000;
  }
  std::vector<uint8_t> lights;  // the lights at each turn of the animation
};

constexpr TimedKey KeyAt(uint64_t ms, char ch) {
  return {ms, static_cast<uint8_t>(ch), 0x10};
}
// An arrow has no character: it comes as 0 with its scan code.
constexpr TimedKey UpAt(uint64_t ms) {
  return {ms, 0, 72};
}
}  // namespace

// A swallowed key cuts the turn short and a new one begins. In the last case 'M' is read at 200,
// the lights pause runs to 400, and the frames at 400, 500 and 600 pass before the one at 700
// finds the Enter.
TEST_F(PromptTest, EndsOnEnterOrEscOnlyAndSwallowsOtherKeys) {
  struct Case {
    const char* what;
    std::vector<TimedKey> keys;
    uint64_t returnsAtMs;
  } cases[] = {
      {"Enter typed ahead ends it at once", {EnterAt(0)}, 0},
      {"Esc typed ahead too", {EscAt(0)}, 0},
      {"Enter during the pause after the lights", {EnterAt(150)}, 200},
      {"Enter during a frame's pause", {EnterAt(250)}, 300},
      {"Esc in the second turn", {EscAt(1000)}, 1000},
      {"a letter, a digit and an arrow do not end it",
       {KeyAt(100, 'q'), KeyAt(700, '7'), UpAt(1300), EnterAt(2050)},
       2100},
      {"Enter after an upper-case letter", {KeyAt(100, 'M'), EnterAt(650)}, 700},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.keys), c.returnsAtMs) << c.what;
    EXPECT_FALSE(KeyWaiting()) << c.what;  // nothing is left for anybody else
  }
}

TEST_F(PromptTest, KeyTypedAheadDrawsNothing) {
  std::string before = Row(20);
  Run({EnterAt(0)});
  EXPECT_EQ(Row(20), before);
  EXPECT_EQ(machine->keyboard.leds, 0);
}

TEST_F(PromptTest, FrameSitsInColumns32To46OfTheCursorRow) {
  SetBackground(1);
  Run({EnterAt(150)}, 20);  // returns right after the first frame
  // Row gives a string counted from 0, so column 32 is index 31.
  EXPECT_EQ(Row(20).substr(31, 15), "- press enter -");
  EXPECT_EQ(Row(20)[30], ' ');
  EXPECT_EQ(Row(20)[46], ' ');
  const uint8_t colours[15] = {8, 15, 15, 7, 7, 7, 7, 15, 15, 7, 7, 7, 7, 8, 8};
  for (int i = 0; i < 15; ++i) EXPECT_EQ(Attr(32 + i, 20), 0x10 | colours[i]) << i;
  EXPECT_EQ(TextAttribute() & 0x0F, 8);  // left dark grey
  EXPECT_EQ(CursorRow(), 20);
}

TEST_F(PromptTest, SpinnerTurnsFrameByFrame) {
  struct Frame {
    uint64_t enterMs;
    char spin;
  } frames[] = {{150, '-'}, {250, '\\'}, {350, '|'}, {450, '/'}, {650, '-'}};
  // Enter at 650 falls in the second turn's lights pause, 600 to 800, so the spinner is back at
  // its first shape.
  for (const auto& f : frames) {
    Run({EnterAt(f.enterMs)}, 25);
    EXPECT_EQ(Row(25)[31], f.spin) << f.enterMs;
    EXPECT_EQ(Row(25)[45], f.spin) << f.enterMs;
  }
}

// By 2050 ms turns have begun at 0, 600, 1200 and 1800, which makes four masks. The first call
// ends on mask 1, so a sequence carried over would open the second call with 2.
TEST_F(PromptTest, LightsRunScrollNumCapsAndStartAtScrollEachCall) {
  Run({EnterAt(2050)});
  EXPECT_EQ(lights, (std::vector<uint8_t>{1, 2, 4, 1}));
  Run({EnterAt(700)});
  EXPECT_EQ(lights, (std::vector<uint8_t>{1, 2}));
  EXPECT_EQ(machine->keyboard.leds, 2);  // the last mask stays
}
