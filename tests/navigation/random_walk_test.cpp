// A long walk of random keys through every section, on the virtual clock: whatever a reader
// presses, in any order, the magazine ends in order (exit code 0, the start-up screen, nothing
// left behind). Under the sanitizer build it is the same walk with every access checked.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/magazine_machine.h"
#include "frontends/common/final_screen.h"
#include "frontends/headless/headless_front_end.h"
#include "magazine/shell/lifecycle.h"
#include "tests/navigation/menu_session.h"
#include "tests/support/temp_dir.h"

namespace {
// The keys that do something somewhere, weighted the way a restless reader presses them: moving
// and opening often, the font keys and the screen saver now and then, Esc seldom, so that a walk
// goes deep before it leaves.
const std::vector<std::pair<const char*, int>> Keys = {
    {"up", 12}, {"down", 14}, {"enter", 12}, {"pgup", 4},  {"pgdn", 5}, {"home", 2},
    {"end", 2}, {"f1", 2},    {"space", 3},  {"x", 2},     {"left", 1}, {"right", 1},
    {"1", 1},   {"0", 1},     {"5", 1},      {"alt-s", 1}, {"esc", 1},  {"tab", 1},
};

std::string RandomKeys(std::mt19937& random, int count) {
  int total = 0;
  for (const auto& k : Keys) total += k.second;
  std::string script;
  for (int i = 0; i < count; ++i) {
    int pick = static_cast<int>(random() % static_cast<uint32_t>(total));
    for (const auto& k : Keys) {
      if ((pick -= k.second) < 0) {
        script += k.first;
        script += ' ';
        break;
      }
    }
  }
  return script;
}
}  // namespace

TEST(RandomWalk, ThousandsOfRandomKeysThroughEverySectionEndInOrder) {
  std::mt19937 random(16);  // a fixed seed: the same walk every time
  size_t keys = 0;
  // Two walks from each of the five sections of the main menu.
  for (int walk = 0; walk < 10; ++walk) {
    int section = walk % 5;
    SCOPED_TRACE("walk " + std::to_string(walk + 1) + " from section " +
                 std::to_string(section + 1));
    TempDir dir;
    navtest::LayOutIssue(dir);
    std::string script = "enter space ";
    for (int i = 0; i < section; ++i) script += "down ";
    script += "enter " + RandomKeys(random, 1200);
    std::string error;
    auto words = frontends::ParseKeyScript(script, error);
    ASSERT_TRUE(words) << error;
    MagazineMachine machine(dir.path());
    frontends::HeadlessFrontEnd frontEnd(std::move(*words), dir.path());
    machine.setFrontEnd(&frontEnd);
    int exitCode = RunProgram(machine, {});
    machine.setFrontEnd(nullptr);
    std::string finalScreen = frontends::FinalScreenText(machine, false);
    EXPECT_EQ(exitCode, 0) << finalScreen;
    keys += frontEnd.position();
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"VELK-TWO.DAT"});
    EXPECT_NE(finalScreen.find("magazine launching!"), std::string::npos) << finalScreen;
  }
  std::printf("%zu random keys walked\n", keys);
  EXPECT_GT(keys, 5000u);  // deep walks, not ten that leave at once
}
