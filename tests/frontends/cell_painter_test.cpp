#include "frontends/terminal/cell_painter.h"

#include <gtest/gtest.h>

#include "pc/machine.h"

TEST(CellPainter, SendsEverythingOnceThenOnlyWhatChanged) {
  pc::Machine m;
  frontends::CellPainter p;
  std::string first = p.paint(m, frontends::ColourDepth::TrueColour);
  EXPECT_NE(first.find("\x1b[2J"), std::string::npos);
  EXPECT_EQ(p.paint(m, frontends::ColourDepth::TrueColour), "");  // nothing changed: nothing sent
  m.video.charAt(10, 4) = 0xDB;
  m.video.attrAt(10, 4) = 0x1E;
  std::string second = p.paint(m, frontends::ColourDepth::TrueColour);
  EXPECT_EQ(second.find("\x1b[5;11H\x1b[0;38;2;255;255;85;48;2;0;0;170m\xE2\x96\x88"), 0u)
      << second;
  EXPECT_LT(second.size(), 60u);
}

TEST(CellPainter, PaletteChangesRepaintTheCellsThatUseTheEntry) {
  pc::Machine m;
  frontends::CellPainter p;
  m.video.attrAt(0, 0) = 0x17;  // blue background at the first cell only
  p.paint(m, frontends::ColourDepth::TrueColour);
  m.dac.entries[1][2] = 63;  // the glow brightens blue
  std::string s = p.paint(m, frontends::ColourDepth::TrueColour);
  EXPECT_NE(s.find("48;2;0;0;255m"), std::string::npos);
  EXPECT_EQ(s.find("\x1b[1;2H"), std::string::npos);  // the next cell did not change
}

TEST(CellPainter, BlinkAnd256Colours) {
  pc::Machine m;
  frontends::CellPainter p;
  m.video.attrAt(0, 0) = 0x8C;
  std::string s = p.paint(m, frontends::ColourDepth::Palette256);
  EXPECT_NE(s.find("\x1b[0;5;38;5;203;48;5;16m"), std::string::npos) << s.substr(0, 80);
  EXPECT_EQ(frontends::Nearest256(0, 0, 0), 16);
  EXPECT_EQ(frontends::Nearest256(255, 255, 255), 231);
  EXPECT_EQ(frontends::Nearest256(170, 170, 170), 248);
}
