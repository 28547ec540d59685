// Keys typed while the program is busy: the key script's at:MS:KEY puts a key into the BIOS buffer
// at a moment on the virtual clock, whether or not the program waits for one.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "frontends/headless/headless_front_end.h"
#include "pc/machine.h"
#include "tests/navigation/menu_session.h"
#include "tests/support/magazine_run.h"
#include "tests/support/temp_dir.h"

namespace {
std::string Snapshot(const TempDir& dir, const std::string& name) {
  std::ifstream in(dir.file(name + ".json"));
  return std::string(std::istreambuf_iterator<char>(in), {});
}

uint64_t TimeOf(const std::string& snapshot) {
  std::smatch m;
  if (!std::regex_search(snapshot, m, std::regex("\"time_ms\": *([0-9]+)"))) return 0;
  return std::stoull(m[1]);
}

int ModeOf(const std::string& snapshot) {
  std::smatch m;
  if (!std::regex_search(snapshot, m, std::regex("\"mode\": *([0-9]+)"))) return -1;
  return std::stoi(m[1]);
}

// The page without its moment, for comparing two runs.
std::string Page(const std::string& snapshot) {
  return std::regex_replace(snapshot, std::regex("\"time_ms\": *[0-9]+"), "");
}
}  // namespace

TEST(TypeAhead, AKeyGoesInAtItsMomentWhileTheProgramIsBusy) {
  std::string error;
  auto words = frontends::ParseKeyScript("at:250:x at:100:enter", error);
  ASSERT_TRUE(words) << error;
  TempDir dir;
  pc::Machine m(pc::ClockKind::Virtual, dir.path());
  frontends::HeadlessFrontEnd fe(std::move(*words), dir.path());
  m.setFrontEnd(&fe);
  m.delayMs(99);
  EXPECT_TRUE(m.keyboard.empty());
  m.delayMs(200);  // a delay that asks for no key still gets both, in the order of their moments
  ASSERT_EQ(m.keyboard.count(), 2);
  EXPECT_EQ(m.keyboard.pop() & 0xFF, 13);
  EXPECT_EQ(m.keyboard.pop() & 0xFF, 'x');
  m.setFrontEnd(nullptr);
  for (const char* bad : {"at:x:enter", "at:100:nokey", "at:100"})
    EXPECT_FALSE(frontends::ParseKeyScript(bad, error)) << bad;
}

// The magazine with keys typed ahead: a key typed while the intro picture is drawn is thrown
// away, and what is typed during the intro and its fades never reaches the main menu.
TEST(TypeAhead, TheMagazineDropsWhatIsTypedWhileItIsBusy) {
  TempDir plain;
  navtest::LayOutIssue(plain);
  MagazineRun first = RunMagazine(plain.path(), "snap:picture enter snap:intro space snap:menu");
  ASSERT_EQ(first.exitCode, 0);
  std::string picture = Snapshot(plain, "picture"), menu = Snapshot(plain, "menu");
  ASSERT_EQ(ModeOf(picture), 0x101);
  uint64_t shown = TimeOf(picture), intro = TimeOf(Snapshot(plain, "intro"));
  ASSERT_GT(shown, 1000u);
  ASSERT_GT(intro, shown);

  TempDir typed;
  navtest::LayOutIssue(typed);
  // Enter during the start-up, before the picture's wait: dropped, the picture stays. Down and
  // Esc during the intro screen's fade: flushed before the menu, which shows as it always does.
  std::string script = "at:" + std::to_string(shown - 500) + ":enter snap:picture enter space " +
                       "at:" + std::to_string(intro + 20) +
                       ":down at:" + std::to_string(intro + 30) + ":esc snap:menu";
  MagazineRun second = RunMagazine(typed.path(), script);
  EXPECT_EQ(second.exitCode, 0);
  EXPECT_EQ(ModeOf(Snapshot(typed, "picture")), 0x101);
  EXPECT_EQ(Page(Snapshot(typed, "menu")), Page(menu));
}
