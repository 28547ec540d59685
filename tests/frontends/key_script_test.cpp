/*
 * Parses key scripts and checks the words that come out, in script order: key codes, waits in
 * milliseconds and snapshot names. ParseKeyScript gives either the whole list or no list and an
 * error text, so the result is tested before a word is read from it.
 */
#include "frontends/headless/key_script.h"

#include <gtest/gtest.h>

using frontends::ParseKeyScript;
using Kind = frontends::ScriptWord::Kind;

TEST(KeyScript, KeysAreDeliveredAsTheBiosDoes) {
  struct Case {
    const char* word;
    // Scan code in the high byte, character in the low one: enter is 1Ch with 0Dh, while up is 48h
    // with 0.
    uint16_t key;
  } cases[] = {
      {"enter", 0x1C0D}, {"esc", 0x011B},   {"space", 0x3920}, {"tab", 0x0F09},  {"up", 0x4800},
      {"down", 0x5000},  {"left", 0x4B00},  {"right", 0x4D00}, {"pgup", 0x4900}, {"pgdn", 0x5100},
      {"home", 0x4700},  {"end", 0x4F00},   {"f1", 0x3B00},    {"f10", 0x4400},  {"alt-s", 0x1F00},
      {"alt-a", 0x1E00}, {"alt-z", 0x2C00}, {"1", 0x0231},     {"p", 0x1970},    {"P", 0x1950},
      {";", 0x273B},     {"!", 0x0221},
  };
  for (const auto& c : cases) {
    std::string error;
    auto words = ParseKeyScript(c.word, error);
    ASSERT_TRUE(words) << c.word << ": " << error;
    ASSERT_EQ(words->size(), 1u);
    EXPECT_EQ((*words)[0].kind, Kind::Key);
    EXPECT_EQ((*words)[0].key, c.key) << c.word;
  }
}

TEST(KeyScript, WaitsSnapsAndComments) {
  std::string error;
  // A comment ends with its line, so the word after enter is esc.
  auto w = ParseKeyScript("snap:start wait:2500 enter # the intro\n  # nothing here\nesc snap:end",
                          error);
  ASSERT_TRUE(w) << error;
  ASSERT_EQ(w->size(), 5u);
  EXPECT_EQ((*w)[0].kind, Kind::Snap);
  EXPECT_EQ((*w)[0].name, "start");
  EXPECT_EQ((*w)[1].kind, Kind::Wait);
  EXPECT_EQ((*w)[1].waitMs, 2500u);
  EXPECT_EQ((*w)[2].key, 0x1C0D);
  EXPECT_EQ((*w)[3].key, 0x011B);
  EXPECT_EQ((*w)[4].name, "end");
}

TEST(KeyScript, UnknownWordsAreRefusedByName) {
  for (const char* bad : {"entr", "wait:", "wait:1x", "snap:", "snap:../x", "snap:a/b", "f0",
                          "f11x", "alt-1", "é", "ctrl-c"}) {
    std::string error;
    // The valid enter in front shows that one bad word refuses the whole script.
    EXPECT_FALSE(ParseKeyScript(std::string("enter ") + bad, error)) << bad;
    EXPECT_NE(error.find(bad), std::string::npos) << error;
  }
}
