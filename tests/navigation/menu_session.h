#pragma once
// The whole magazine in-process on the virtual clock, in a folder laid out as a reader gets it,
// with keys typed by a KeyFeeder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/magazine_machine.h"
#include "magazine/shell/lifecycle.h"
#include "tests/navigation/screen_capture.h"
#include "tests/support/temp_dir.h"

namespace navtest {

// The issue's data file as the build makes it.
inline std::filesystem::path IssueDataFile() {
  return std::filesystem::path(VELK_BINARY).parent_path().parent_path() / "issue" / "VELK-TWO.DAT";
}

inline bool IssueBuilt() {
  return std::filesystem::exists(IssueDataFile());
}

// The folder as a reader gets it: the data file beside the program.
inline void LayOutIssue(const TempDir& dir) {
  if (!IssueBuilt()) {
    ADD_FAILURE() << IssueDataFile() << " is not built; the magazine stops without it";
    return;
  }
  std::filesystem::copy_file(IssueDataFile(), dir.file("VELK-TWO.DAT"));
}

inline bool ShowsStatusLine(const Page& p) {
  return p.row(24).rfind("\xFA--(status)-\xFA", 0) == 0;
}

struct MenuSession {
  int exitCode = -1;
  // The page at each wait for a key from the main menu's first on: pages[k] before the k-th key
  // of the script, pages[k + 1] after it.
  std::vector<Page> pages;
};

// Answers every wait of the introduction with Enter until the main menu shows, then types
// `names` one key a wait; when they are used up the run ends as a closed window would.
inline MenuSession RunMenus(const std::string& names) {
  TempDir dir;
  LayOutIssue(dir);
  MenuSession s;
  std::vector<uint16_t> keys = Keys(names);
  size_t next = 0;
  bool inMenus = false;
  KeyFeeder feeder([&](pc::Board&, const Page& page) {
    if (!inMenus && !ShowsStatusLine(page)) return std::vector<uint16_t>{Key("enter")};
    inMenus = true;
    s.pages.push_back(page);
    if (next >= keys.size()) return std::vector<uint16_t>{};
    return std::vector<uint16_t>{keys[next++]};
  });
  MagazineMachine machine(dir.path());
  machine.setFrontEnd(&feeder);
  s.exitCode = RunProgram(machine, {});
  machine.setFrontEnd(nullptr);
  return s;
}

}  // namespace navtest
