#include "magazine/screen/screen_slots.h"

#include <gtest/gtest.h>

#include <cstring>

#include "magazine/screen/console.h"
#include "runtime/run_error.h"
#include "tests/support/machine_fixture.h"

namespace {
// Fills the page with one character a row: 'A' on row 1, 'B' on row 2, ...
void FillRows() {
  for (int r = 1; r <= 25; ++r) {
    MoveCursor(1, r);
    for (int c = 1; c <= 80; ++c) {
      if (r == 25 && c == 80) break;
      WriteText(static_cast<char>('A' + r - 1));
    }
  }
}
}  // namespace

using ScreenSlotTest = MachineTest;

TEST_F(ScreenSlotTest, SaveAndRestoreKeepScreenAndCursor) {
  FillRows();
  MoveCursor(7, 9);
  HideCursor();
  SaveScreen(4);
  ClearScreen();
  ShowCursor();
  RestoreScreen(4);
  EXPECT_EQ(Row(3), std::string(80, 'C'));
  EXPECT_EQ(CursorColumn(), 7);
  EXPECT_EQ(CursorRow(), 9);
  EXPECT_FALSE(machine->video.cursorVisible());
}

TEST_F(ScreenSlotTest, BadSlotsAndEmptySlotsDoNothing) {
  FillRows();
  for (int slot : {0, 11, -1, 3}) {
    RestoreScreen(slot);
    SlideInScreen(slot, 0);
    DisposeScreen(slot);
    SaveScreen(slot == 3 ? 0 : slot);
  }
  EXPECT_EQ(Row(1), std::string(80, 'A'));
  EXPECT_FALSE(ScreenSlotUsed(3));
  SaveScreen(10);
  EXPECT_TRUE(ScreenSlotUsed(10));
  DisposeScreen(10);
  EXPECT_FALSE(ScreenSlotUsed(10));
}

TEST_F(ScreenSlotTest, EverySlideEndsOnTheWholeSlotInItsTime) {
  FillRows();
  MoveCursor(3, 4);
  SaveScreen(1);
  std::string saved(reinterpret_cast<const char*>(TextScreen()), pc::kPageBytes);
  // 25 steps of 50 ms for the vertical effects; the sideways ones have no pause.
  for (auto [effect, ms] : {std::pair{0, 1250}, {1, 1250}, {2, 0}, {3, 0}}) {
    ClearScreen();
    uint64_t t0 = machine->nowUs();
    SlideInScreen(1, effect);
    EXPECT_EQ(machine->nowUs() - t0, static_cast<uint64_t>(ms) * 1000) << effect;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(TextScreen()), pc::kPageBytes), saved)
        << effect;
    EXPECT_EQ(CursorColumn(), 3);
  }
}

TEST_F(ScreenSlotTest, EffectZeroRisesFromTheBottomOneRowEvery50Ms) {
  FillRows();
  SaveScreen(1);
  ClearScreen();
  // Watch the page at each step through a front end that records row 25 and row 1.
  struct Recorder : pc::FrontEnd {
    std::string bottom, top;
    void pump(pc::Board& m, pc::WaitKind, uint64_t deadline) override {
      bottom += static_cast<char>(m.video.charAt(0, 24));
      top += static_cast<char>(m.video.charAt(0, 0));
      m.clock.sleepUntil(deadline);
    }
  } recorder;
  machine->setFrontEnd(&recorder);
  SlideInScreen(1, 0);
  machine->setFrontEnd(nullptr);
  EXPECT_EQ(recorder.bottom, "ABCDEFGHIJKLMNOPQRSTUVWXY");
  EXPECT_EQ(recorder.top, std::string(24, ' ') + "A");
}

TEST_F(ScreenSlotTest, UnknownEffectCopiesNothingButPutsTheCursorBack) {
  FillRows();
  MoveCursor(5, 6);
  SaveScreen(2);
  ClearScreen();
  SlideInScreen(2, 7);
  EXPECT_EQ(Row(1), std::string(80, ' '));
  EXPECT_EQ(CursorColumn(), 5);
  EXPECT_EQ(CursorRow(), 6);
}

// A slot in use holds its 4,000 bytes on the heap, so the free-memory figure and the child
// runner's test for 4,096 free bytes see it; disposing gives them back.
TEST_F(ScreenSlotTest, ASlotInUseTakesItsBytesFromTheHeap) {
  uint32_t free = machine->memory.heapFreeBytes();
  SaveScreen(3);
  EXPECT_EQ(machine->memory.heapFreeBytes(), free - 4000);
  SaveScreen(3);  // saved again: the same slot, no more memory
  SaveScreen(7);
  EXPECT_EQ(machine->memory.heapFreeBytes(), free - 8000);
  DisposeScreen(3);
  DisposeScreen(7);
  EXPECT_EQ(machine->memory.heapFreeBytes(), free);
  // With the heap nearly full a slot cannot be saved: a heap overflow, as the kit's GetMem had.
  uint32_t at = 0;
  ASSERT_TRUE(machine->memory.heapAllocate(machine->memory.heapFreeBytes() - 3000, at));
  try {
    SaveScreen(2);
    ADD_FAILURE() << "saved without memory";
  } catch (const ProgramHalt& halt) {
    EXPECT_EQ(halt.code, 203);
  }
}
