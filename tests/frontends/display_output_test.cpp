#include <gtest/gtest.h>

#include "frontends/common/final_screen.h"
#include "frontends/common/snapshot.h"
#include "pc/bios/video_bios.h"
#include "pc/machine.h"
#include "pc/raster.h"

namespace {
std::array<uint8_t, 3> Pixel(const pc::Frame& f, int x, int y) {
  const uint8_t* p = &f.rgb[(static_cast<size_t>(y) * f.width + x) * 3];
  return {p[0], p[1], p[2]};
}
}  // namespace

TEST(Raster, TextModeCellsAreNineDotsWideAndOnlyLineGraphicsRepeatTheEighth) {
  pc::Machine m;
  m.video.cursorStart = 14;  // hidden
  m.video.cursorEnd = 0;
  m.video.charAt(0, 0) = 0xC4;  // horizontal line: the ninth column continues it
  m.video.attrAt(0, 0) = 0x0F;
  m.video.charAt(1, 0) = 0xDB;  // full block: all nine
  m.video.attrAt(1, 0) = 0x0F;
  m.video.charAt(2, 0) = 0xB0;  // shade, outside C0h-DFh: ninth column is background
  m.video.attrAt(2, 0) = 0x1F;
  pc::Frame f;
  pc::Rasterize(m, 0, f);
  ASSERT_EQ(f.width, 720);
  ASSERT_EQ(f.height, 400);
  int lineRow = 0;
  for (int y = 0; y < 16; ++y)
    if (m.font.glyph(0xC4)[y] & 1) lineRow = y;
  EXPECT_EQ(Pixel(f, 8, lineRow), (std::array<uint8_t, 3>{255, 255, 255}));
  EXPECT_EQ(Pixel(f, 17, 5), (std::array<uint8_t, 3>{255, 255, 255}));
  EXPECT_EQ(Pixel(f, 26, 5), (std::array<uint8_t, 3>{0, 0, 170}));
}

TEST(Raster, ColoursComeFromTheDacThroughTheTextPalette) {
  pc::Machine m;
  m.video.charAt(0, 0) = ' ';
  m.video.attrAt(0, 0) = 0x60;  // brown background: DAC entry 20
  m.dac.entries[20][0] = 63;
  m.dac.entries[20][1] = 0;
  m.dac.entries[20][2] = 32;
  pc::Frame f;
  pc::Rasterize(m, 0, f);
  EXPECT_EQ(Pixel(f, 3, 3), (std::array<uint8_t, 3>{255, 0, 130}));
}

TEST(Raster, BlinkingTextAndTheCursorFollowTheFrameCount) {
  pc::Machine m;
  m.video.charAt(0, 0) = 0xDB;
  m.video.attrAt(0, 0) = 0x8F;  // blinking white on black
  m.video.cursorColumn = 1;
  m.video.cursorRow = 0;
  pc::Frame on, off;
  pc::Rasterize(m, 0, on);
  pc::Rasterize(m, 16, off);
  EXPECT_EQ(Pixel(on, 4, 4)[0], 255);
  EXPECT_EQ(Pixel(off, 4, 4)[0], 0);
  // The underline cursor (shape 6-7, scan lines 13-14 of the 16) in cell 2, every other 8 frames.
  EXPECT_EQ(Pixel(on, 12, 14)[0], 170);
  pc::Rasterize(m, 8, off);
  EXPECT_EQ(Pixel(off, 12, 14)[0], 0);
}

TEST(Raster, VesaModeShowsVideoMemoryThroughTheDac) {
  pc::Machine m;
  pc::SetVideoMode(m, pc::kModeVesa101);
  m.vesa.memory[640 * 479 + 639] = 200;
  m.dac.entries[200][1] = 63;
  pc::Frame f;
  pc::Rasterize(m, 0, f);
  ASSERT_EQ(f.width, 640);
  ASSERT_EQ(f.height, 480);
  EXPECT_EQ(Pixel(f, 639, 479), (std::array<uint8_t, 3>{0, 255, 0}));
  std::string json = frontends::SnapshotJson(m, 1500);
  EXPECT_EQ(json.find("\"text\""), std::string::npos);
  EXPECT_NE(json.find("\"mode\": 257, \"time_ms\": 1"), std::string::npos);
}

TEST(SnapshotJson, HoldsTextAttributesPaletteAndLights) {
  pc::Machine m;
  m.video.charAt(0, 0) = 0xB2;  // ▓
  m.video.attrAt(0, 0) = 0x1E;
  m.video.charAt(1, 0) = '"';
  m.keyboard.leds = 5;
  std::string json = frontends::SnapshotJson(m, 2000);
  EXPECT_NE(json.find("\"mode\": 3, \"time_ms\": 2, \"cursor\": {\"column\": 1, \"row\": 1"),
            std::string::npos);
  EXPECT_NE(json.find("\"text\": [\"\xE2\x96\x93\\\"   "), std::string::npos);
  EXPECT_NE(json.find("\"attr\": [\"1e07"), std::string::npos);
  EXPECT_NE(json.find("\"palette\": [0, 0, 0, 0, 0, 42,"), std::string::npos);
  EXPECT_NE(json.find("\"leds\": 5}"), std::string::npos);
}

TEST(FinalScreen, RowsToTheLastFilledOneWithoutTrailingBlanks) {
  pc::Machine m;
  const char* a = "Velk  ";
  for (int i = 0; a[i]; ++i) m.video.charAt(i, 0) = static_cast<uint8_t>(a[i]);
  m.video.charAt(2, 2) = 0xDB;
  EXPECT_EQ(frontends::FinalScreenText(m, false), "Velk\n\n  \xE2\x96\x88\n");
  std::string coloured = frontends::FinalScreenText(m, true);
  EXPECT_NE(coloured.find("\x1b[0;38;2;170;170;170;48;2;0;0;0mVelk\x1b[0m\n"), std::string::npos);
  pc::Machine empty;
  EXPECT_EQ(frontends::FinalScreenText(empty, false), "");
}

// The cursor shapes a program sets are given for 8-line cells; the VGA BIOS scales them to its
// 16-line cells, so the normal cursor is an underline at the bottom, and hidden stays hidden.
TEST(Raster, TheCursorShapeIsScaledAsTheVgaBiosScalesIt) {
  struct Case {
    uint8_t start, end;
    int first, last;  // lit scan lines of the cell, -1 for none
  } cases[] = {
      {6, 7, 13, 14},    // the normal cursor: an underline
      {12, 13, 13, 14},  // the monochrome shape, scaled the same way
      {0, 7, 0, 15},     // a full block
      {4, 7, 8, 15},     // the lower half
      {2, 3, 2, 3},      // near the top: as given
      {14, 0, -1, -1},   // hidden, as the magazine hides it
      {0x20, 7, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + ".." + std::to_string(c.end));
    pc::Machine m;
    m.video.cursorColumn = 3;
    m.video.cursorRow = 2;
    m.video.cursorStart = c.start;
    m.video.cursorEnd = c.end;
    pc::Frame f;
    pc::Rasterize(m, 0, f);  // frame 0: the cursor's blink is on
    for (int y = 0; y < 16; ++y) {
      bool lit = Pixel(f, 3 * 9 + 4, 2 * 16 + y)[0] != 0;
      EXPECT_EQ(lit, y >= c.first && y <= c.last && c.first >= 0) << "line " << y;
    }
    EXPECT_EQ(m.video.cursorVisible(), c.first >= 0);
  }
}
