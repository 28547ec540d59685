// The private run folder an installed issue runs in.
#include "app/run_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {
std::vector<std::string> Entries(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) names.push_back(e.path().filename());
  return names;
}
}  // namespace

TEST(RunFolder, BaseIsTheRuntimeFolderElseTheCacheFolder) {
  TempDir runtime;
  std::string runtimeBase = runtime.path() + "/velk";
  struct Case {
    const char *runtime, *cache, *home, *expected;
  } cases[] = {
      {runtime.path().c_str(), "/c", "/home/r", runtimeBase.c_str()},
      // A run-time folder that is gone: the session that set it has ended.
      {"/nonexistent/run/user/1000", "/c", "/home/r", "/c/velk"},
      {nullptr, "/home/r/.mycache", "/home/r", "/home/r/.mycache/velk"},
      {nullptr, nullptr, "/home/r", "/home/r/.cache/velk"},
      // Relative settings are not to be used.
      {"run", "cache", "/home/r", "/home/r/.cache/velk"},
      {"", "", "/home/r", "/home/r/.cache/velk"},
      {nullptr, nullptr, nullptr, ""},
      {nullptr, nullptr, "home", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(RunFolderBase(c.runtime, c.cache, c.home), c.expected);
  }
}

// The cache folder is the place to fall back on when the run-time folder takes nothing.
TEST(RunFolder, TheCacheFolderComesAfterTheRuntimeFolder) {
  TempDir runtime;
  std::string runtimeBase = runtime.path() + "/velk";
  struct Case {
    const char *runtime, *cache, *home;
    std::vector<std::string> expected;
  } cases[] = {
      {runtime.path().c_str(), "/c", "/home/r", {runtimeBase, "/c/velk"}},
      {runtime.path().c_str(), nullptr, "/home/r", {runtimeBase, "/home/r/.cache/velk"}},
      {runtime.path().c_str(), nullptr, nullptr, {runtimeBase}},
      {nullptr, "/c", "/home/r", {"/c/velk"}},
      {nullptr, nullptr, nullptr, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected.empty() ? "none" : c.expected.back());
    EXPECT_EQ(RunFolderBases(c.runtime, c.cache, c.home), c.expected);
  }
}

TEST(RunFolder, EachRunGetsAPrivateFolderWithTheDataFileGoneAfterwards) {
  TempDir dir;
  dir.write("ISSUE.DAT", "the issue's bytes");
  chmod(dir.file("ISSUE.DAT").c_str(), 0444);
  std::string base = dir.path() + "/runtime/velk";  // made, parents and all
  std::string error;
  auto first = RunFolder::Create(base, dir.file("ISSUE.DAT"), error);
  auto second = RunFolder::Create(base, dir.file("ISSUE.DAT"), error);
  ASSERT_TRUE(first && second) << error;
  EXPECT_NE(first->path(), second->path());
  EXPECT_EQ(fs::path(first->path()).parent_path(), base);
  for (const RunFolder* f : {&*first, &*second}) {
    EXPECT_EQ(Entries(f->path()), std::vector<std::string>{"VELK-TWO.DAT"});
    struct stat st {};
    ASSERT_EQ(stat(f->path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // The reader's own copy, writable whatever the installed file's mode.
    ASSERT_EQ(stat((f->path() + "/VELK-TWO.DAT").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
  }
  struct stat st {};
  ASSERT_EQ(stat(base.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  // Whatever the run left in it goes with it, read-only files too.
  std::string leftover = first->path() + "/FONT1.EXE";
  std::ofstream(leftover) << "x";
  chmod(leftover.c_str(), 0444);
  first->remove();
  EXPECT_EQ(Entries(base).size(), 1u);
  { RunFolder moved = std::move(*second); }
  EXPECT_TRUE(Entries(base).empty());
  EXPECT_EQ(Entries(dir.path()).size(), 2u);  // the data file and the base, nothing else
}

TEST(RunFolder, FaultsAreSaidAndLeaveNothing) {
  TempDir dir;
  std::string error;
  EXPECT_FALSE(RunFolder::Create("", dir.file("ISSUE.DAT"), error));
  EXPECT_NE(error.find("XDG_RUNTIME_DIR"), std::string::npos);
  // A data file that is not there: the folder made for it goes again.
  EXPECT_FALSE(RunFolder::Create(dir.path() + "/velk", dir.file("MISSING.DAT"), error));
  EXPECT_NE(error.find("MISSING.DAT"), std::string::npos);
  EXPECT_TRUE(Entries(dir.path() + "/velk").empty());
  // A base that is a file, not a folder.
  dir.write("velk2", "");
  EXPECT_FALSE(RunFolder::Create(dir.path() + "/velk2", dir.file("velk2"), error));
  EXPECT_NE(error.find("velk2"), std::string::npos);
  // A base whose folders above cannot be made (a home the reader may not write to): the
  // folder that could not be made, and why.
  error.clear();
  EXPECT_FALSE(RunFolder::Create(dir.path() + "/velk2/.cache/velk", dir.file("velk2"), error));
  EXPECT_NE(error.find("no run folder can be made in " + dir.path() + "/velk2/.cache: "),
            std::string::npos)
      << error;
}

TEST(RunFolder, StaleFoldersGoButNotThoseOfRunsStillGoing) {
  TempDir dir;
  dir.write("ISSUE.DAT", "bytes");
  std::string base = dir.path() + "/velk";
  std::string error;
  auto running = RunFolder::Create(base, dir.file("ISSUE.DAT"), error);
  ASSERT_TRUE(running) << error;
  fs::create_directories(base + "/run-crashed");
  std::ofstream(base + "/run-crashed/VELKZINE.EXE") << "x";
  fs::create_directories(base + "/other");  // not a run folder: not ours to remove
  RemoveStaleRunFolders(base, 0);
  std::set<std::string> left;
  for (const auto& n : Entries(base)) left.insert(n);
  EXPECT_EQ(left, (std::set<std::string>{fs::path(running->path()).filename(), "other"}));
  EXPECT_EQ(Entries(running->path()), std::vector<std::string>{"VELK-TWO.DAT"});
}
