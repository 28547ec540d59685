#include "frontends/terminal/cell_painter.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "frontends/terminal/terminal_front_end.h"
#include "pc/cp437.h"
#include "pc/machine.h"

namespace {
// What a terminal shows of the characters sent to it: cursor moves (CUP, CUF, CR, LF) and text;
// other sequences are skipped.
struct Screen {
  std::vector<std::string> cells = std::vector<std::string>(80 * 25, " ");
  int row = 0, col = 0;
  void feed(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
      unsigned char c = static_cast<unsigned char>(s[i]);
      if (c == 0x1b && i + 1 < s.size() && s[i + 1] == '[') {
        size_t j = i + 2;
        while (j < s.size() && (s[j] < 0x40 || s[j] > 0x7e)) ++j;
        std::string p = s.substr(i + 2, j - i - 2);
        if (s[j] == 'H') {
          size_t semi = p.find(';');
          row = p.empty() ? 0 : std::stoi(p.substr(0, semi)) - 1;
          col = semi == std::string::npos ? 0 : std::stoi(p.substr(semi + 1)) - 1;
        } else if (s[j] == 'C') {
          col += p.empty() ? 1 : std::stoi(p);
        } else if (s[j] == 'K') {
          for (int x = col; x < 80; ++x) cells[static_cast<size_t>(row * 80 + x)] = " ";
        } else if (s[j] == 'J') {
          cells.assign(80 * 25, " ");
        }
        i = j + 1;
      } else if (c == 0x1b) {  // OSC: to its string terminator
        size_t j = s.find("\x1b\\", i + 1);
        i = j == std::string::npos ? s.size() : j + 2;
      } else if (c == '\r') {
        col = 0;
        ++i;
      } else if (c == '\n') {
        ++row;
        ++i;
      } else {
        size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        if (col >= 80) {  // the pending wrap
          col = 0;
          ++row;
        }
        cells[static_cast<size_t>(row * 80 + col)] = s.substr(i, n);
        ++col;
        i += n;
      }
    }
  }
};

std::vector<std::string> Page(const pc::Machine& m) {
  std::vector<std::string> out;
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 80; ++c) out.push_back(pc::Cp437ToUtf8(m.video.charAt(c, r)));
  return out;
}
}  // namespace

TEST(CellPainter, SendsEverythingOnceThenOnlyWhatChanged) {
  pc::Machine m;
  frontends::CellPainter p;
  std::string first = p.paint(m, frontends::ColourDepth::TrueColour);
  EXPECT_NE(first.find("\x1b[2J"), std::string::npos);
  EXPECT_EQ(p.paint(m, frontends::ColourDepth::TrueColour), "");  // nothing changed: nothing sent
  m.video.charAt(10, 4) = 0xDB;
  m.video.attrAt(10, 4) = 0x1E;
  std::string second = p.paint(m, frontends::ColourDepth::TrueColour);
  // Only the parts of the pen that differ from the last cell's.
  EXPECT_EQ(second.find("\x1b[5;11H\x1b[38;2;255;255;85;48;2;0;0;170m\xE2\x96\x88"), 0u) << second;
  EXPECT_LT(second.size(), 50u);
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

TEST(CellPainter, PaintsWithinABudgetGoOnWhereTheLastStoppedAndShowThePage) {
  pc::Machine m;
  frontends::CellPainter p;
  Screen screen;
  screen.feed(p.paint(m, frontends::ColourDepth::TrueColour));
  for (int step = 0; step < 3; ++step) {
    // A page that changes everywhere, in runs and in single cells, in two colours.
    for (int i = 0; i < 2000; ++i) {
      bool tail = i % 80 > 60 + (i / 80 + step) % 15;  // rows ending in blanks of varied length
      m.video.charAt(i % 80, i / 80) =
          tail ? ' ' : static_cast<uint8_t>(i % 5 ? 'A' + (i * 7 + step) % 26 : ' ');
      m.video.attrAt(i % 80, i / 80) = static_cast<uint8_t>((i / 13 + step) % 2 ? 0x1F : 0x07);
    }
    std::string first = p.paint(m, frontends::ColourDepth::TrueColour, 700);
    EXPECT_TRUE(p.incomplete());
    EXPECT_LT(first.size(), 760u);
    screen.feed(first);
    int paints = 1;
    while (p.incomplete() && paints < 200) {
      std::string more = p.paint(m, frontends::ColourDepth::TrueColour, 700);
      EXPECT_LT(more.size(), 760u);
      screen.feed(more);
      ++paints;
    }
    EXPECT_FALSE(p.incomplete());
    EXPECT_EQ(screen.cells, Page(m)) << "step " << step;
  }
  EXPECT_EQ(p.paint(m, frontends::ColourDepth::TrueColour, 700), "");
}

TEST(CellPainter, ShortMovesBetweenChangedCells) {
  pc::Machine m;
  frontends::CellPainter p;
  p.paint(m, frontends::ColourDepth::TrueColour);
  m.video.charAt(3, 2) = 'a';
  m.video.charAt(5, 2) = 'b';   // one cell on: the blank between sent again
  m.video.charAt(0, 3) = 'c';   // the next row's start: CR LF
  m.video.charAt(30, 3) = 'd';  // further on: CUF with a count
  std::string s = p.paint(m, frontends::ColourDepth::TrueColour);
  EXPECT_EQ(s.substr(0, s.rfind('d') + 1), "\x1b[3;4Ha b\r\nc\x1b[29Cd");
  // A row blanked from a cell to its end: erased in one.
  for (int c = 0; c < 80; ++c) m.video.charAt(c, 3) = 'x';
  p.paint(m, frontends::ColourDepth::TrueColour);
  for (int c = 20; c < 80; ++c) m.video.charAt(c, 3) = ' ';
  EXPECT_EQ(p.paint(m, frontends::ColourDepth::TrueColour).substr(0, 10), "\x1b[4;21H\x1b[K");
}

TEST(CellPainter, WithColourRegistersAPaletteChangeIsOneRegisterNotARepaint) {
  pc::Machine m;
  frontends::CellPainter p;
  m.video.attrAt(0, 0) = 0x17;
  std::string first = p.paint(m, frontends::ColourDepth::Registers);
  EXPECT_NE(first.find("\x1b]4;1;rgb:00/00/aa\x1b\\"), std::string::npos);
  EXPECT_NE(first.find("\x1b[0;37;41m"), std::string::npos) << first.substr(0, 400);
  m.dac.entries[1][2] = 63;  // the glow brightens blue
  EXPECT_EQ(p.paint(m, frontends::ColourDepth::Registers), "\x1b]4;1;rgb:00/00/ff\x1b\\");
  // The Linux console's own form.
  frontends::CellPainter linux;
  linux.setRegisterForm(frontends::RegisterForm::LinuxConsole);
  EXPECT_NE(linux.paint(m, frontends::ColourDepth::Registers).find("\x1b]P10000ff"),
            std::string::npos);
  // Register n is text colour n (1 blue, 14 yellow), the bright ones named by SGR 90-97.
  m.video.attrAt(1, 0) = 0x0E;
  EXPECT_NE(p.paint(m, frontends::ColourDepth::Registers).find("\x1b[96m"), std::string::npos);
}

TEST(CellPainter, NewTextGoesBeforeColourChangesWhenTheBudgetIsShort) {
  pc::Machine m;
  frontends::CellPainter p;
  for (int i = 0; i < 2000; ++i) {
    m.video.attrAt(i % 80, i / 80) = 0x17;
    m.video.charAt(i % 80, i / 80) = 'x';
  }
  p.paint(m, frontends::ColourDepth::TrueColour);
  m.dac.entries[1][2] = 63;      // a glow: every cell's background
  m.video.charAt(70, 24) = 'Z';  // and one new character, last on the page
  std::string s = p.paint(m, frontends::ColourDepth::TrueColour, 300);
  EXPECT_TRUE(p.incomplete());
  EXPECT_EQ(s.find("\x1b[25;71H"), 0u) << s.substr(0, 40);
  EXPECT_NE(s.find('Z'), std::string::npos);
}

// The colours a terminal gets are the ones it says it has: 24-bit only when it says so, and no
// screen at all for a terminal that cannot place its cursor.
TEST(CellPainter, ColourDepthAndCursorComeFromWhatTheTerminalSays) {
  using frontends::ColourDepth;
  struct Case {
    const char* term;
    const char* colorterm;
    ColourDepth depth;
    bool addresses;
  } cases[] = {
      {"xterm-256color", "truecolor", ColourDepth::TrueColour, true},
      {"xterm-direct", nullptr, ColourDepth::TrueColour, true},
      {"xterm-256color", nullptr, ColourDepth::Registers, true},
      {"screen-256color", nullptr, ColourDepth::Palette256, true},
      {"linux", nullptr, ColourDepth::Registers, true},
      {"xterm", nullptr, ColourDepth::Palette16, true},
      {"vt220", nullptr, ColourDepth::Palette16, true},
      {"dumb", nullptr, ColourDepth::Palette16, false},
      {"", nullptr, ColourDepth::Palette16, false},
      {nullptr, nullptr, ColourDepth::Palette16, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.term ? c.term : "(unset)");
    c.term ? setenv("TERM", c.term, 1) : unsetenv("TERM");
    c.colorterm ? setenv("COLORTERM", c.colorterm, 1) : unsetenv("COLORTERM");
    frontends::RegisterForm form;
    EXPECT_EQ(frontends::DetectColourDepth(form), c.depth);
    EXPECT_EQ(frontends::TerminalAddressesCursor(), c.addresses);
  }
  unsetenv("COLORTERM");
  // Sixteen colours: light red on black blinking is SGR 91 on 40.
  pc::Machine m;
  frontends::CellPainter p;
  m.video.attrAt(0, 0) = 0x8C;
  std::string s = p.paint(m, ColourDepth::Palette16);
  EXPECT_NE(s.find("91;40m"), std::string::npos) << s.substr(0, 80);
  EXPECT_EQ(frontends::Nearest16(0, 0, 170), 4);   // blue
  EXPECT_EQ(frontends::Nearest16(170, 85, 0), 3);  // brown is dark yellow
}
