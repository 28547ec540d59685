// velk-issue new: a folder that velk-check passes at once, from the tool alone; a folder in the
// way, or one that cannot be made, is refused with nothing written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Two parent_path() calls drop the program's file name and then its folder, so a VELK_BINARY of
// build/app/velk would give build/tools/ plus the name.
std::string Tool(const char* name) {
  return (fs::path(VELK_BINARY).parent_path().parent_path() / "tools" / name).string();
}

struct ToolRun {
  int code;
  std::string out, err;
};

// Runs the tool from inside the temporary folder, so relative arguments such as my-issue land
// there and vanish with it. The arguments go to the shell unquoted and are split at spaces; the
// paths stand in single quotes, so none may hold a single quote itself.
ToolRun Command(const TempDir& dir, const std::string& tool, const std::string& arguments) {
  std::string command = "cd '" + dir.path() + "' && '" + Tool(tool.c_str()) + "' " + arguments +
                        " >'" + dir.file("out") + "' 2>'" + dir.file("err") + "'";
  int status = std::system(command.c_str());
  // The captures are read before they are removed below. A code of -1 means the shell did not exit
  // normally, and no case expects it.
  ToolRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, dir.read("out"), dir.read("err")};
  // Both captures go, or they would show up as new files when a test compares listings taken
  // before and after a run.
  fs::remove(dir.file("out"));
  fs::remove(dir.file("err"));
  return run;
}

// Every file under `folder` with its size, for a before-and-after look.
std::string Listing(const std::string& folder) {
  std::string list;
  // Folders are listed too, by path alone, so even an empty folder left behind by a refused
  // command changes the listing.
  for (const auto& e : fs::recursive_directory_iterator(folder))
    list +=
        e.path().string() + (e.is_regular_file() ? " " + std::to_string(e.file_size()) : "") + "\n";
  return list;
}

}  // namespace

TEST(VelkIssueNew, LaysOutAnIssueThatPassesTheCheck) {
  TempDir dir;
  ToolRun made = Command(dir, "velk-issue", "new my-issue");
  ASSERT_EQ(made.code, 0) << made.err;
  EXPECT_NE(made.out.find("velk-issue build my-issue my-issue.velk"), std::string::npos)
      << made.out;
  for (const char* file :
       {"issue.txt", "README.txt", "fonts.txt", "velkzine.saver", "music/song.score",
        "pictures/intro.png", "pictures/members.txt", "screens/status.ans", "screens/tall1.ans",
        "articles-src/TALK1.INT.txt", "articles-src/PACK1.REV.txt", "articles-src/WORDS1.ART.txt"})
    EXPECT_TRUE(dir.exists(std::string("my-issue/") + file)) << file;
  ToolRun check = Command(dir, "velk-check", "my-issue");
  EXPECT_EQ(check.code, 0) << check.out;
  // A warning leaves the exit code at 0, so only the empty output shows that the new folder raises
  // none.
  EXPECT_EQ(check.out, "");
  // The issue is named after its folder and has a key and a switch of its own.
  std::string text = dir.read("my-issue/issue.txt");
  EXPECT_NE(text.find("name        \"my-issue\""), std::string::npos);
  EXPECT_EQ(text.find('@'), std::string::npos) << "a placeholder is left in issue.txt";
  EXPECT_EQ(dir.read("my-issue/README.txt").find('@'), std::string::npos);
  ASSERT_EQ(Command(dir, "velk-issue", "new second").code, 0);
  // The 24 characters are the 14 of the word, its space and the opening quote, then 10 of the key
  // itself. A text without the word makes substr throw, which fails the test.
  auto key = [](const std::string& t) { return t.substr(t.find("scramble-key \""), 24); };
  EXPECT_NE(key(text), key(dir.read("second/issue.txt")));
  // An empty folder is taken as a new one, a trailing slash too, and the folder one is in.
  fs::create_directory(dir.file("empty"));
  EXPECT_EQ(Command(dir, "velk-issue", "new empty/").code, 0);
  EXPECT_TRUE(dir.exists("empty/issue.txt"));
  EXPECT_NE(dir.read("empty/issue.txt").find("name        \"empty\""), std::string::npos);
  fs::create_directory(dir.file("here"));
  // The last part of this path is a dot, yet the issue must still be named after the folder it
  // stands for.
  EXPECT_EQ(Command(dir, "velk-issue", "new here/.").code, 0);
  EXPECT_NE(dir.read("here/issue.txt").find("name        \"here\""), std::string::npos);
  EXPECT_EQ(Command(dir, "velk-check", "here").code, 0);
}

TEST(VelkIssueNew, RefusesAFolderInTheWayWithNothingWritten) {
  struct Case {
    const char* name;
    const char* arguments;
    // 1 when the folder is refused, 2 when the command line itself is not taken.
    int code;
    const char* says;
  } cases[] = {
      {"a folder that holds files", "new full", 1, "full is not empty"},
      {"a file", "new plain.txt", 1, "plain.txt is a file"},
      {"a folder in a folder that is not there", "new missing/my-issue", 1, "is no folder"},
      {"no folder at all", "new", 2, "DIR is required"},
      {"a command it does not have", "old my-issue", 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh folder, so nothing an earlier case wrote can be in the way of
    // the next.
    TempDir dir;
    fs::create_directory(dir.file("full"));
    dir.write("full/keep.txt", "mine");
    dir.write("plain.txt", "mine");
    // Taken once the obstacles are in place and before the tool runs, so any difference afterwards
    // is the tool's doing.
    const std::string before = Listing(dir.path());
    ToolRun run = Command(dir, "velk-issue", c.arguments);
    EXPECT_EQ(run.code, c.code) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n') >= 1, true);
    EXPECT_EQ(Listing(dir.path()), before);
  }
  TempDir dir;
  ToolRun help = Command(dir, "velk-issue", "--help");
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("new"), std::string::npos);
}
