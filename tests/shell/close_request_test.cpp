// A front end's close (window closed, Ctrl+C, SIGTERM) ends the issue the way the reader's Esc
// would, wherever it comes: the unpacked and working files go, the data file stays.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "app/magazine_machine.h"
#include "frontends/common/final_screen.h"
#include "frontends/common/signals.h"
#include "magazine/shell/lifecycle.h"
#include "pc/machine.h"
#include "tests/navigation/menu_session.h"
#include "tests/support/magazine_run.h"
#include "tests/support/temp_dir.h"

namespace {
// Lets time pass, answers key waits with Enter, and asks to close once the clock reaches `at`.
struct ClosingFrontEnd : pc::FrontEnd {
  uint64_t at;
  explicit ClosingFrontEnd(uint64_t closeAtUs) : at(closeAtUs) {}
  void pump(pc::Board& m, pc::WaitKind why, uint64_t deadline) override {
    if (m.nowUs() >= at) {
      m.requestClose();
      return;
    }
    if (why == pc::WaitKind::Key) {
      m.keyboard.push(13, 0x1C);
      return;
    }
    m.clock.sleepUntil(std::min(deadline, at));
  }
};
}  // namespace

TEST(CloseRequest, AtAnyMomentLeavesOnlyTheDataFile) {
  // During the start-up's deciphering, during the introduction, in the menus.
  for (uint64_t at : {300000ull, 2500000ull, 6000000ull, 20000000ull}) {
    TempDir dir;
    navtest::LayOutIssue(dir);
    MagazineMachine machine(dir.path());
    ClosingFrontEnd frontEnd(at);
    machine.setFrontEnd(&frontEnd);
    EXPECT_EQ(RunProgram(machine, {}), 0) << at;
    machine.setFrontEnd(nullptr);
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"VELK-TWO.DAT"}) << "closed at " << at << " us";
    EXPECT_EQ(machine.video.mode, pc::kModeText);
    // The start-up screen is what the reader is left with.
    EXPECT_NE(frontends::FinalScreenText(machine, false).find("Velk"), std::string::npos) << at;
  }
}

// The closing signals reach the headless runner too: each ends the issue as its Esc would.
TEST(CloseRequest, ClosingSignalsEndAHeadlessRunInOrder) {
  frontends::WatchSignals();
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(sig);
    TempDir dir;
    navtest::LayOutIssue(dir);
    std::raise(sig);  // noted only; the run's first wait turns it into a close
    MagazineRun r = RunMagazine(dir.path(), "enter space");
    EXPECT_EQ(r.exitCode, 0);
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"VELK-TWO.DAT"});
    EXPECT_TRUE(r.machine->interpreter.started.empty());  // it ended before the unpacker ran
  }
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) std::signal(sig, SIG_DFL);
}
