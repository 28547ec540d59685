#include "frontends/terminal/cell_painter.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "frontends/terminal/terminal_front_end.h"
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

// The colours a terminal gets are the ones it says it has: 24-bit only when it says so, and no
// screen at all for a terminal that cannot place its cursor.
TEST(CellPainter, ColourDepthAndCursorComeFromWhatTheTerminalSays) {
  struct Case {
    const char* term;
    const char* colorterm;
    frontends::ColourDepth depth;
    bool addresses;
  } cases[] = {
      {"xterm-256color", "truecolor", frontends::ColourDepth::TrueColour, true},
      {"xterm-direct", nullptr, frontends::ColourDepth::TrueColour, true},
      {"xterm-256color", nullptr, frontends::ColourDepth::Palette256, true},
      {"tmux-256color", nullptr, frontends::ColourDepth::Palette256, true},
      {"xterm", nullptr, frontends::ColourDepth::Palette16, true},
      {"vt220", nullptr, frontends::ColourDepth::Palette16, true},
      {"dumb", nullptr, frontends::ColourDepth::Palette16, false},
      {"", nullptr, frontends::ColourDepth::Palette16, false},
      {nullptr, nullptr, frontends::ColourDepth::Palette16, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.term ? c.term : "(unset)");
    c.term ? setenv("TERM", c.term, 1) : unsetenv("TERM");
    c.colorterm ? setenv("COLORTERM", c.colorterm, 1) : unsetenv("COLORTERM");
    EXPECT_EQ(frontends::DetectColourDepth(), c.depth);
    EXPECT_EQ(frontends::TerminalAddressesCursor(), c.addresses);
  }
  unsetenv("COLORTERM");
  // Sixteen colours: light red on black blinking is SGR 91 on 40.
  pc::Machine m;
  frontends::CellPainter p;
  m.video.attrAt(0, 0) = 0x8C;
  std::string s = p.paint(m, frontends::ColourDepth::Palette16);
  EXPECT_NE(s.find("\x1b[0;5;91;40m"), std::string::npos) << s.substr(0, 80);
  EXPECT_EQ(frontends::Nearest16(0, 0, 170), 4);   // blue
  EXPECT_EQ(frontends::Nearest16(170, 85, 0), 3);  // brown is dark yellow
}
