/*
 * Checks the drawing layer between the picture decoder and the emulated VESA adapter. Each test
 * sets up the adapter's fields, calls a display function and reads back the adapter's memory,
 * window position, palette or video mode. The functions share globals such as WindowGranularity
 * and CurrentWindow, and a mode has to be set before windows are moved or pixels drawn.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "pc/machine.h"
#include "tests/media/picture_fixture.h"

namespace {

using VesaDisplay = PictureTest;

TEST_F(VesaDisplay, SetModeReadsTheModeInformation) {
  // Set before the call, because SetVesaMode copies it into WindowGranularity.
  machine->vesa.granularityKb = 4;
  EXPECT_TRUE(SetVesaMode(0x101));
  EXPECT_EQ(WindowGranularity, 4);
  EXPECT_EQ(ScreenWidth, 640);
  EXPECT_EQ(WindowFunction, pc::kVbeWindowFunction);
  EXPECT_EQ(machine->video.mode, pc::kModeVesa101);
}

TEST_F(VesaDisplay, ModeIsUsableOnlyWhenTheBiosAnswers) {
  struct Case {
    bool bios, mode101, usable;
  } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
  for (const Case& c : cases) {
    machine->vesa.biosPresent = c.bios;
    machine->vesa.mode101 = c.mode101;
    EXPECT_EQ(SetVesaMode(0x101), c.usable);
  }
}

// A window is 64 KB and the position counts in granules: window 3 at 16 KB is 3 * 64 / 16 = 12.
// Only the low byte of the number counts, so 0x104 acts as window 4, at 4 * 64 / 4 = 64.
TEST_F(VesaDisplay, SelectWindowPositionsFollowTheGranularity) {
  struct Case {
    uint16_t granularity, window, position;
  } cases[] = {{64, 3, 3}, {16, 3, 12}, {4, 4, 64}, {0, 2, 2}, {4, 0x104, 64}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.granularity);
    machine->vesa.granularityKb = c.granularity ? c.granularity : 64;
    ASSERT_TRUE(SetVesaMode(0x101));
    // Must come after SetVesaMode, which would overwrite it. With 0 the window number itself
    // becomes the position.
    WindowGranularity = c.granularity;  // a block claiming 0 must not divide by it
    SelectWindow(c.window);
    EXPECT_EQ(machine->vesa.windowPosition, c.position);
    EXPECT_EQ(CurrentWindow, c.window & 0xFF);
  }
}

TEST_F(VesaDisplay, PutLineMovesRowsThatStayInOneWindow) {
  ASSERT_TRUE(SetVesaMode(0x101));
  std::vector<uint8_t> row(640);
  for (int x = 0; x < 640; ++x) row[x] = static_cast<uint8_t>(x);
  struct Case {
    int x1, y, x2;
    bool done;
  } cases[] = {
      {0, 0, 639, true},    {0, 101, 639, true},  // 64640..65279
      {0, 102, 639, false},                       // 65280..65919 crosses 65536
      {0, 102, 255, false},                       // ends exactly on the boundary
      {0, 102, 254, true},  {256, 102, 639, true}, {0, 479, 639, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y * 1000 + c.x2);
    std::fill(machine->vesa.memory.begin(), machine->vesa.memory.end(), uint8_t{0});
    // The pointer goes to the pixel for x1, not to the start of the row, so screen column x should
    // receive row[x].
    EXPECT_EQ(PutLine(c.x1, c.y, c.x2, row.data() + c.x1), c.done);
    size_t start = static_cast<size_t>(c.y) * 640;
    for (int x = 0; x < 640; ++x) {
      bool written = c.done && x >= c.x1 && x <= c.x2;
      // A refused line must leave the whole row untouched, so that the caller can draw it another
      // way without traces of a half-done copy.
      ASSERT_EQ(machine->vesa.memory[start + x], written ? row[x] : 0) << x;
    }
  }
}

TEST_F(VesaDisplay, PutPixelSwitchesWindowsOnlyWhenNeeded) {
  machine->vesa.granularityKb = 4;
  ASSERT_TRUE(SetVesaMode(0x101));
  // Taken after the mode is set, so that only moves made by PutPixel are counted.
  uint32_t moves = machine->vesa.windowMoves;
  PutPixel(0, 0, 1);      // window 0 is current
  PutPixel(639, 101, 2);  // still window 0
  PutPixel(0, 103, 3);    // window 1
  PutPixel(1, 103, 4);
  PutPixel(639, 479, 5);  // window 4
  // Offsets divided by 65536 give the windows: 101 * 640 + 639 = 65279 is in 0, 103 * 640 = 65920
  // in 1 and 307199 in 4. Five pixels thus need two moves.
  EXPECT_EQ(machine->vesa.windowMoves - moves, 2u);
  EXPECT_EQ(Screen(0, 0), 1);
  EXPECT_EQ(Screen(639, 101), 2);
  EXPECT_EQ(Screen(0, 103), 3);
  EXPECT_EQ(Screen(1, 103), 4);
  EXPECT_EQ(Screen(639, 479), 5);
}

TEST_F(VesaDisplay, StartPictureModeLoadsOnlyThePicturesColours) {
  ColourCount = 16;
  HasLocalColours = false;
  for (int i = 0; i < 768; ++i) GlobalColours[i] = static_cast<uint8_t>(255 - i % 256);
  uint8_t before[256][3];
  // Entries from 16 up must keep these values, since the picture has only 16 colours.
  std::memcpy(before, machine->dac.entries, sizeof before);
  StartPictureMode();
  for (int i = 0; i < 256; ++i)
    for (int k = 0; k < 3; ++k) {
      // File colours have 8 bits and the DAC takes 6, hence the shift: 255 becomes 63.
      uint8_t want = i < 16 ? static_cast<uint8_t>(GlobalColours[i * 3 + k] >> 2) : before[i][k];
      ASSERT_EQ(machine->dac.entries[i][k], want) << i;
    }
}

TEST_F(VesaDisplay, MissingModeEndsWithVesaErrorAndExitCode1) {
  machine->vesa.mode101 = false;
  try {
    // The halt arrives as an exception, so a plain return is the failure here.
    StartPictureMode();
    FAIL() << "returned";
  } catch (const ProgramHalt& halt) {
    EXPECT_EQ(halt.code, 1);
  }
  EXPECT_EQ(Row(1).substr(0, 11), "vesa error ");
  EXPECT_EQ(CursorRow(), 2);
  EXPECT_EQ(machine->video.mode, pc::kModeText);
}

}  // namespace
