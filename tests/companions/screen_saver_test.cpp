/*
 * Checks the screen saver at three levels: its parameters through encoding and decoding, single
 * frames drawn straight into a text page, and the built program run by the interpreter in a whole
 * machine. The first two share one small set of parameters, whose ramp and logo use different
 * characters so that each can be counted on the page.
 */
#include "companions/screen_saver.h"

#include <gtest/gtest.h>

#include <cstring>

#include "companions/runtimes.h"
#include "pc/dos/companion_file.h"
#include "pc/machine.h"
#include "tests/companions/companion_files.h"

namespace {
companions::SaverParams TwoCellRamp() {
  companions::SaverParams p;
  p.waves = {{8, 0, 4, 1}};
  p.ramp = {{'.', 0x01}, {'#', 0x0E}};
  p.logo = {"AB", "C D"};
  p.logoAttribute = 0x4F;
  return p;
}

int Count(const pc::TextVideo& v, uint8_t ch) {
  int n = 0;
  for (int r = 0; r < pc::kRows; ++r)
    for (int c = 0; c < pc::kColumns; ++c) n += v.charAt(c, r) == ch;
  return n;
}
}  // namespace

TEST(ScreenSaver, ParametersSurviveTheirEncodingAndBadOnesAreRefused) {
  auto p = TwoCellRamp();
  companions::SaverParams back;
  ASSERT_TRUE(companions::DecodeSaverParams(companions::EncodeSaverParams(p), back));
  EXPECT_EQ(back.logo, p.logo);
  EXPECT_EQ(back.ramp.size(), 2u);
  struct Case {
    const char* what;
    // Each function breaks one field of a fresh valid set, so a refusal can come from that field
    // alone. The encoder writes the bad value as it is, and the decoder has to catch it.
    void (*spoil)(companions::SaverParams&);
  } cases[] = {
      {"no waves", [](companions::SaverParams& s) { s.waves.clear(); }},
      {"one ramp cell", [](companions::SaverParams& s) { s.ramp.resize(1); }},
      {"too fast", [](companions::SaverParams& s) { s.frameMs = 5; }},
      {"no drift pace", [](companions::SaverParams& s) { s.driftFrames = 0; }},
      {"logo too wide", [](companions::SaverParams& s) { s.logo = {std::string(77, 'x')}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto bad = TwoCellRamp();
    c.spoil(bad);
    EXPECT_FALSE(companions::DecodeSaverParams(companions::EncodeSaverParams(bad), back));
  }
  auto bytes = companions::EncodeSaverParams(p);
  bytes.push_back(0);  // anything after the logo
  EXPECT_FALSE(companions::DecodeSaverParams(bytes, back));
}

TEST(ScreenSaver, FramesMoveThePlasmaAndTheLogoOverIt) {
  auto p = TwoCellRamp();
  pc::TextVideo a, b;
  companions::DrawSaverFrame(a, p, 0);
  companions::DrawSaverFrame(b, p, 9);
  // Both ends of the ramp show, the logo's cells are drawn in its colour and move with time.
  EXPECT_GT(Count(a, '.'), 100);
  EXPECT_GT(Count(a, '#'), 100);
  EXPECT_EQ(Count(a, 'A'), 1);
  EXPECT_EQ(Count(a, 'D'), 1);
  EXPECT_NE(0, std::memcmp(a.memory, b.memory, pc::kPageBytes));
  for (int r = 0; r < pc::kRows; ++r)
    for (int c = 0; c < pc::kColumns; ++c)
      if (a.charAt(c, r) == 'A') {
        // The other cells follow from where the A is: B is one to the right, and in the row below
        // come C, the space and D, which puts D two columns to the right of the A.
        EXPECT_EQ(a.attrAt(c, r), 0x4F);
        EXPECT_EQ(a.charAt(c + 1, r), 'B');
        EXPECT_EQ(a.charAt(c + 2, r + 1), 'D');
        EXPECT_NE(a.charAt(c + 1, r + 1), ' ');  // a space in the logo lets the plasma through
      }
}

TEST(ScreenSaver, RunsUntilAKeyAndTakesIt) {
  TempDir dir;
  pc::Machine machine{pc::ClockKind::Virtual, dir.path()};
  companions::InstallCompanionRuntimes(machine.interpreter);
  uint16_t largest = 0;
  machine.memory.resize(machine.memory.psp(), 0x1000, largest);
  dir.write("velkzine.exe", BuiltMember("velkzine.exe"));
  // The key has to be waiting before the start, because exec comes back only when the saver has
  // ended.
  machine.keyboard.push('x', 0x2D);
  machine.exec(pc::CommandInterpreter::kPath, "/c velkzine.exe");
  // The saver takes the key out of the buffer, so the program that started it does not get it as
  // input.
  EXPECT_TRUE(machine.keyboard.empty());
  // The saver draws its shading characters.
  EXPECT_GT(Count(machine.video, 0xB1) + Count(machine.video, 0xB2) + Count(machine.video, 0xDB),
            500);
}
