#include <gtest/gtest.h>

#include <csignal>

#include "frontends/common/signals.h"
#include "frontends/headless/headless_front_end.h"
#include "pc/bios/keyboard_bios.h"
#include "pc/machine.h"
#include "tests/support/temp_dir.h"

namespace {
struct Runner {
  TempDir dir;
  pc::Machine machine{pc::ClockKind::Virtual, "."};
  std::unique_ptr<frontends::HeadlessFrontEnd> frontEnd;
  explicit Runner(const std::string& script) {
    std::string error;
    auto words = frontends::ParseKeyScript(script, error);
    frontEnd = std::make_unique<frontends::HeadlessFrontEnd>(std::move(*words), dir.path());
    machine.setFrontEnd(frontEnd.get());
  }
  uint16_t readKey() {
    machine.waitKey();
    return machine.keyboard.pop();
  }
};
}  // namespace

TEST(HeadlessRunner, KeysArriveOnlyWhenTheProgramBlocksOrPollsEmpty) {
  Runner r("a b");
  // A delay without asking for a key lets no script word run.
  r.machine.delayMs(100);
  EXPECT_TRUE(r.machine.keyboard.empty());
  // Asking and finding none, then letting time pass: the next key goes in.
  EXPECT_FALSE(pc::KeyStatus(r.machine));
  r.machine.delayMs(10);
  EXPECT_EQ(r.machine.keyboard.count(), 1);
  EXPECT_EQ(r.machine.keyboard.pop() & 0xFF, 'a');
  EXPECT_EQ(r.readKey() & 0xFF, 'b');
  // Used up: the next key read ends the run as a closed window would.
  EXPECT_THROW(r.readKey(), pc::CloseRequest);
  EXPECT_NO_THROW(r.machine.delayMs(1000));  // and the way out has no waits
}

TEST(HeadlessRunner, WaitLetsTheRunGoOnForItsTimeBeforeTheNextWord) {
  Runner r("wait:500 x");
  uint64_t t0 = r.machine.nowUs();
  EXPECT_EQ(r.readKey() & 0xFF, 'x');
  EXPECT_EQ(r.machine.nowUs() - t0, 500000u);
  // A program that polls with delays sees the key at the first poll after the wait.
  Runner p("wait:95 y");
  int polls = 0;
  while (!pc::KeyStatus(p.machine)) {
    p.machine.delayMs(20);
    ++polls;
  }
  EXPECT_EQ(polls, 5);
  EXPECT_EQ(p.machine.nowUs(), 100000u);
}

TEST(HeadlessRunner, SnapshotsAreTakenAtTheirMomentAndAfterTheEnd) {
  Runner r("snap:one enter wait:250 snap:two");
  r.machine.video.charAt(0, 0) = 'Q';
  r.readKey();
  r.machine.video.charAt(0, 0) = 'R';
  r.frontEnd->finish(r.machine);  // the program ended: the rest runs on the final screen
  EXPECT_TRUE(r.dir.exists("one.png"));
  std::string one = r.dir.read("one.json");
  std::string two = r.dir.read("two.json");
  EXPECT_NE(one.find("\"time_ms\": 0"), std::string::npos);
  EXPECT_NE(two.find("\"time_ms\": 250"), std::string::npos);
  EXPECT_NE(one.find("\"Q   "), std::string::npos);
  EXPECT_NE(two.find("\"R   "), std::string::npos);
}

TEST(HeadlessRunner, AScriptEndingOnAWaitEndsTheRunAfterIt) {
  Runner r("x wait:300");
  EXPECT_EQ(r.readKey() & 0xFF, 'x');
  uint64_t t0 = r.machine.nowUs();
  EXPECT_THROW(r.readKey(), pc::CloseRequest);
  EXPECT_EQ(r.machine.nowUs() - t0, 300000u);
}

// A signal ends the run where it is: a script wait that was to come before the next key is not
// sat out on the final screen (on the real clock that was the whole wait, minutes of it).
TEST(HeadlessRunner, ASignalEndsTheRunWithoutTheScriptWaitsLeft) {
  frontends::WatchSignals();
  for (const char* script : {"wait:600000 enter", "enter wait:600000 snap:late enter"}) {
    SCOPED_TRACE(script);
    Runner r(script);
    if (std::string(script).rfind("enter", 0) == 0) r.readKey();
    std::raise(SIGTERM);
    uint64_t t0 = r.machine.nowUs();
    EXPECT_THROW(r.readKey(), pc::CloseRequest);
    r.frontEnd->finish(r.machine);
    EXPECT_LT(r.machine.nowUs() - t0, 1000000u);
    EXPECT_FALSE(r.dir.exists("late.png"));
  }
  std::signal(SIGTERM, SIG_DFL);
}
