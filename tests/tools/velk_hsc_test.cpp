// velk-hsc, the tool that turns the song's score into its module.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

// The tool is found from the test binary's own path: two levels up, then tools, so
// build/tests/velk leads to build/tools/velk-hsc. Moving either binary relative to the other
// breaks the tests here.
std::string Tool() {
  return (std::filesystem::path(VELK_BINARY).parent_path().parent_path() / "tools" / "velk-hsc")
      .string();
}

// Builds the text of rows 00 to count - 1 with nine cells a row. Row 00 holds `first` in its first
// cell, and row 01 holds "off" in its ninth, so a count of 2 or more gives a pattern with content
// at both edges of the grid.
std::string Rows(int count, const std::string& first = "C-4 c12") {
  std::string s;
  for (int r = 0; r < count; ++r) {
    s += (r < 10 ? "0" : "") + std::to_string(r) + " | " + (r == 0 ? first : "--- ---");
    for (int c = 1; c < 9; ++c) s += " | " + std::string(r == 1 && c == 8 ? "off" : "---");
    s += "\n";
  }
  return s;
}

// These are seven lines of score. The line numbers in the expected errors count on that, so a line
// added here shifts them.
const char* kInstrument =
    "instrument 0 test\n"
    "  connection additive\n  feedback 5\n  finetune 3\n"
    "  modulator multiple=2 level=20 ksl=1 attack=15 decay=4 sustain=6 release=7 wave=1 vibrato\n"
    "  carrier multiple=1 level=5 ksl=2 attack=14 decay=3 sustain=2 release=9 wave=2 hold "
    "tremolo keyscale\n"
    "end\n";

struct Result {
  int code;
  std::string module, errors;
};

// Runs the tool through the shell and collects its exit code, its error text and the module. Use a
// fresh directory for each call, because an out.hsc left by an earlier run could be read back as
// this run's module.
Result Compile(const TempDir& dir, const std::string& score) {
  dir.write("song.score", score);
  std::string cmd = "'" + Tool() + "' '" + dir.file("song.score") + "' --module '" +
                    dir.file("out.hsc") + "' 2> '" + dir.file("errors.txt") + "'";
  int status = std::system(cmd.c_str());
  // std::system gives a wait status, from which WEXITSTATUS takes the exit code. A module that was
  // not written becomes an empty string, which the refusal test relies on.
  Result r{WEXITSTATUS(status), dir.exists("out.hsc") ? dir.read("out.hsc") : "",
           dir.read("errors.txt")};
  return r;
}

TEST(HscCompile, WritesInstrumentsOrdersAndPatternsAsThePlayerReadsThem) {
  TempDir dir;
  Result r = Compile(dir, std::string(kInstrument) + "order 0 0\npattern 0\n" + Rows(64));
  ASSERT_EQ(r.code, 0) << r.errors;
  // 128 instruments of 12 bytes, 51 order bytes, then one pattern of 64 rows by 9 cells by 2
  // bytes.
  ASSERT_EQ(r.module.size(), 1536u + 51 + 1152);
  auto byte = [&](size_t i) { return static_cast<uint8_t>(r.module[i]); };
  // Carrier then modulator: 20h, 40h, 60h, 80h; C0h; carrier and modulator E0h; fine-tune.
  // The player flips bit 7 of a level byte whose bit 6 is set, so ksl=1 (bit 6) with level 20
  // is stored as D4h.
  const uint8_t want[12] = {0xB1, 0x42, 0x85, 0xD4, 0xE3, 0xF4, 0x29, 0x67, 0x0B, 2, 1, 0x30};
  // The first byte shows the packing: tremolo 80h, hold 20h, keyscale 10h and multiple 1 make B1h.
  // Feedback 5 is shifted left once and joined by the additive bit to make 0Bh, and fine-tune 3
  // goes in the high half as 30h.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(byte(i), want[i]) << "byte " << i;
  for (size_t i = 12; i < 1536; ++i) ASSERT_EQ(byte(i), 0) << "byte " << i;
  // The two orders given are both pattern 0. The unused ones after them hold FFh, but the 51st
  // byte is 0.
  EXPECT_EQ(byte(1536), 0);
  EXPECT_EQ(byte(1537), 0);
  for (size_t i = 1538; i < 1536 + 50; ++i) ASSERT_EQ(byte(i), 0xFF) << "byte " << i;
  EXPECT_EQ(byte(1536 + 50), 0);
  // C-4 is note byte 48 (C#0 is 1); c12 sets the carrier's level to 12: A3h; off is 7Fh.
  EXPECT_EQ(byte(1587), 48);
  EXPECT_EQ(byte(1588), 0xA3);
  // A row takes 18 bytes and a cell 2, so this is the note byte of row 01 in the ninth cell, where
  // Rows puts "off".
  EXPECT_EQ(byte(1587 + 9 * 2 + 8 * 2), 0x7F);
}

TEST(HscCompile, RefusesWhatWouldNotMakeTheModuleWithTheLine) {
  struct Case {
    const char* name;
    std::string score;
    const char* error;
  };
  const std::string head = std::string(kInstrument) + "order 0\npattern 0\n";
  const Case cases[] = {
      {"a row left out",
       head + Rows(3) + "04 | --- | --- | --- | --- | --- | --- | --- | --- | ---\n",
       "line 13: expected row 03"},
      {"the rows again after the pattern ended", head + Rows(2) + "order 0\n" + Rows(2),
       "line 13: a row outside a pattern"},
      {"a 65th row", head + Rows(64) + "64 | --- | --- | --- | --- | --- | --- | --- | --- | ---\n",
       "line 74: a pattern has the rows 00 to 63"},
      {"a note that is none", head + Rows(64, "H-4"), "line 10: not a note"},
      {"a note below the module's range", head + Rows(64, "C-0"), "line 10: not a note"},
      {"a level between the steps", head + Rows(64, "C-4 c13"),
       "line 10: \"c13\" is not an effect"},
      {"an effect in the player's own notation", head + Rows(64, "C-4 F03"),
       "line 10: \"F03\" is not an effect"},
      {"a speed past the player's", head + Rows(64, "C-4 speed17"), "line 10: \"speed17\""},
      {"speed twice", "speed 2\nspeed 3\n" + head + Rows(64), "line 2: speed is given twice"},
      {"a speed of none", "speed 0\n" + head + Rows(64), "line 1: speed is the ticks a row lasts"},
      {"an order without its pattern", std::string(kInstrument) + "order 1\npattern 0\n" + Rows(64),
       "plays pattern 1"},
      {"an operator setting out of range",
       "instrument 0 x\n  carrier attack=16\nend\norder 0\npattern 0\n" + Rows(64),
       "line 2: attack must be 0 to 15"},
      {"eight cells", head + "00 | --- | --- | --- | --- | --- | --- | --- | ---\n",
       "line 10: a row has nine cells"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    Result r = Compile(dir, c.score);
    EXPECT_EQ(r.code, 1);
    // A match of rfind at position 0 means the text starts with the score's path, so the message
    // begins by naming the file.
    EXPECT_EQ(r.errors.rfind(dir.file("song.score") + ": ", 0), 0u) << r.errors;
    EXPECT_NE(r.errors.find(c.error), std::string::npos) << r.errors;
    // A refused score must leave no module content behind, not even a partial one.
    EXPECT_EQ(r.module, "");
  }
}

// A pattern that ends early is the same module as one written out with empty rows, in the
// middle of the score and at its end.
TEST(HscCompile, APatternThatEndsEarlyHasItsOtherRowsEmpty) {
  const std::string head = std::string(kInstrument) + "order 0 1\n";
  TempDir full, shortened;
  // Both patterns are written in full here. Their content lies in rows 00 and 01, so the shortened
  // forms below, with two and three rows, lose nothing but empty rows.
  Result written = Compile(full, head + "pattern 0\n" + Rows(64) + "pattern 1\n" + Rows(64));
  Result early = Compile(shortened, head + "pattern 0\n" + Rows(2) + "\n; the rest is empty\n" +
                                        "pattern 1\n" + Rows(3));
  ASSERT_EQ(written.code, 0) << written.errors;
  ASSERT_EQ(early.code, 0) << early.errors;
  EXPECT_EQ(early.module, written.module);
  TempDir none;
  Result empty = Compile(none, head + "pattern 0\npattern 1\n");
  ASSERT_EQ(empty.code, 0) << empty.errors;
  EXPECT_EQ(empty.module.size(), written.module.size());
  // Past the instruments and orders, a pattern without rows is still stored at full size, and an
  // empty cell is two zero bytes. That is also why C-0, which would be note byte 0, cannot be
  // written as a note.
  for (size_t i = 1536 + 51; i < empty.module.size(); ++i)
    ASSERT_EQ(empty.module[i], 0) << "byte " << i;
}

// Every effect word of the score is the player's effect byte, and the speed statement puts its
// effect on the first free cell of the song's first row.
TEST(HscCompile, EffectWordsAndTheSpeedBecomeThePlayersEffectBytes) {
  // Levels go in steps of four, so c40 is A0h plus 10 and v60 is C0h plus 15. Speeds are stored
  // one lower, so speed1 is F0h and speed16 is FFh.
  struct Case {
    const char* word;
    uint8_t effect;
  } cases[] = {{"c40", 0xAA},     {"m8", 0xB2},    {"v60", 0xCF},   {"up3", 0x13},
               {"down15", 0x2F},  {"fb5", 0x65},   {"jump4", 0xD4}, {"speed1", 0xF0},
               {"speed16", 0xFF}, {"break", 0x01}, {"fadein", 0x03}};
  const size_t firstCell = 128 * 12 + 51;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    TempDir dir;
    Result r = Compile(dir, "speed 3\n" + std::string(kInstrument) + "order 0\npattern 0\n" +
                                Rows(64, std::string("C-4 ") + c.word));
    ASSERT_EQ(r.code, 0) << r.errors;
    // Guards the reads below, since indexing a string past its end is undefined.
    ASSERT_GT(r.module.size(), firstCell + 4);
    EXPECT_EQ(static_cast<uint8_t>(r.module[firstCell + 1]), c.effect);
    // The word under test already fills the effect of the first cell, so the speed statement must
    // move on to the second, whose effect byte is at offset 3.
    EXPECT_EQ(static_cast<uint8_t>(r.module[firstCell + 3]), 0xF2);  // speed 3, on channel 1
  }
}

}  // namespace
