// velk-issue as an organiser runs it: build writes an issue file the program reads, or nothing
// when the folder has faults; info lists what one holds, or names what is wrong with it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "formats/issue_file/issue_content.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Must stay above kThisIssue, which is built from it: constants in one source file are initialised
// in the order they are written.
const fs::path kBuild = fs::path(VELK_BINARY).parent_path().parent_path();

// The exit code stays -1 when the tool did not end by a normal exit, so it matches neither success
// nor an expected refusal.
struct ToolRun {
  int exitCode = -1;
  std::string out, err;
};

// Runs the tool in the test's own working folder, so callers pass full paths. The captures are
// overwritten by the next run, which is why their text is copied into the result. They stay in the
// temporary folder under dotted names, apart from the files the tests look for.
ToolRun VelkIssue(const TempDir& dir, const std::string& args) {
  std::string command = "'" + (kBuild / "tools" / "velk-issue").string() + "' " + args + " >'" +
                        dir.file(".out") + "' 2>'" + dir.file(".err") + "'";
  int status = std::system(command.c_str());
  ToolRun r;
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = dir.read(".out");
  r.err = dir.read(".err");
  return r;
}

// Keeps a path with spaces as one shell word. A single quote inside the path would end the word
// early, as nothing is escaped.
std::string Quoted(const fs::path& p) {
  return "'" + p.string() + "'";
}

// Shared by the tests and only read: a test that edits an issue, or whose build writes into its
// folder, works on a copy.
const fs::path kFixture = fs::path(VELK_SOURCE_DIR) / "tests" / "fixtures" / "second_issue";
// An issue file the build has to have made before these tests run. It lends its companion programs
// to most builds here, and its bytes are the sound file that the info test damages.
const fs::path kThisIssue = kBuild / "issue" / "velk-two.velk";

}  // namespace

TEST(VelkIssueTool, BuildsAFolderIntoAFileTheProgramReads) {
  TempDir dir;
  ToolRun r = VelkIssue(dir, "build " + Quoted(kFixture) + " " + Quoted(dir.file("lamp.velk")) +
                                 " --companions-from " + Quoted(kThisIssue));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  std::string bytes = dir.read("lamp.velk");
  formats::IssueContent issue;
  std::string error;
  // Reads the file with the format library directly, so the check does not rest on the tool's own
  // info command.
  ASSERT_TRUE(formats::ReadIssue(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                 issue, error))
      << error;
  // at() throws on a missing menu or entry, so a short issue fails the test instead of reading
  // past the end.
  EXPECT_EQ(issue.menus.at(0).tag, "-> Lamp Intro");
  EXPECT_EQ(issue.menus.at(1).entries.at(0).article.segment, "LINT1.INT");
  EXPECT_EQ(issue.tallScreens.size(), 4u);
  EXPECT_EQ(issue.meta.dataFile, "VELK-TWO.DAT");
  // Only the issue file is left in the folder.
  EXPECT_FALSE(dir.exists("lamp.velk.partial"));
  EXPECT_FALSE(dir.exists("lamp.velk.icon.png"));

  ToolRun info = VelkIssue(dir, "info " + Quoted(dir.file("lamp.velk")));
  EXPECT_EQ(info.exitCode, 0) << info.err;
  for (const char* shown : {"issue file, format 1", "META", "SCRN      25161 bytes", "DATA",
                            "-> Lamp Intro", "LINT1.INT", "crc32 "})
    EXPECT_NE(info.out.find(shown), std::string::npos) << shown << "\n" << info.out;
}

TEST(VelkIssueTool, WrapsAnArticlesSourceIntoTheIssue) {
  TempDir dir;
  fs::copy(kFixture, dir.file("issue"), fs::copy_options::recursive);
  fs::create_directory(dir.file("issue/articles-src"));
  dir.write("issue/articles-src/LINT1.INT.txt", "a wrapped line from its source\n");
  ToolRun r =
      VelkIssue(dir, "build " + Quoted(dir.file("issue")) + " " + Quoted(dir.file("out.velk")) +
                         " --companions-from " + Quoted(kThisIssue));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The build writes the wrapped article back into the folder's articles, with the source's LF
  // turned into CR LF. That is why this test builds from a copy.
  EXPECT_NE(dir.read("issue/articles/LINT1.INT").find("a wrapped line from its source\r\n"),
            std::string::npos);
  // The source's own faults stop the build, with the source's name and line.
  dir.write("issue/articles-src/LINT1.INT.txt", std::string(3, '\x01') + "\n");
  // The first build's file has to go, or the last check could not tell it from one written by the
  // failed build.
  fs::remove(dir.file("out.velk"));
  r = VelkIssue(dir, "build " + Quoted(dir.file("issue")) + " " + Quoted(dir.file("out.velk")) +
                         " --companions-from " + Quoted(kThisIssue));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("LINT1.INT.txt:"), std::string::npos) << r.err;
  EXPECT_FALSE(dir.exists("out.velk"));
}

TEST(VelkIssueTool, AFolderWithFaultsWritesNothing) {
  TempDir dir;
  fs::copy(kFixture, dir.file("issue"), fs::copy_options::recursive);
  std::string text = dir.read("issue/issue.txt");
  // Both words are 12 characters long, so only the spelling changes. If the fixture lost this
  // word, find would return npos and replace would throw, so the test cannot pass on an unedited
  // folder.
  text.replace(text.find("scramble-key"), 12, "scramble-kee");
  dir.write("issue/issue.txt", text);
  ToolRun r =
      VelkIssue(dir, "build " + Quoted(dir.file("issue")) + " " + Quoted(dir.file("out.velk")) +
                         " --companions-from " + Quoted(kThisIssue));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("issue.txt:"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("no issue file is written"), std::string::npos) << r.err;
  EXPECT_FALSE(dir.exists("out.velk"));
  EXPECT_FALSE(dir.exists("out.velk.partial"));
}

TEST(VelkIssueTool, AWarningStopsOnlyAStrictBuild) {
  TempDir dir;
  fs::copy(kFixture, dir.file("issue"), fs::copy_options::recursive);
  std::string text = dir.read("issue/issue.txt");
  const std::string from = "heading \"Lamp interviews 1\"";
  // The heading grows from 17 characters to 49, the number the warning quotes.
  text.replace(text.find(from), from.size(),
               "heading \"Lamp interviews 1, the long and the short of them\"");
  dir.write("issue/issue.txt", text);
  struct Case {
    const char* options;
    int code;
    bool written;
  };
  for (const Case& c : {Case{"", 0, true}, Case{" --strict", 1, false}}) {
    // Clears what the case before wrote: the plain build leaves a file, and the strict one must be
    // seen to write none.
    fs::remove(dir.file("out.velk"));
    ToolRun r =
        VelkIssue(dir, "build " + Quoted(dir.file("issue")) + " " + Quoted(dir.file("out.velk")) +
                           " --companions-from " + Quoted(kThisIssue) + c.options);
    EXPECT_EQ(r.exitCode, c.code) << c.options << r.err;
    EXPECT_EQ(dir.exists("out.velk"), c.written) << c.options;
    // The warning is expected on standard error only when it stops the build; a plain build that
    // succeeds must not print it there.
    EXPECT_EQ(r.err.find("warning: the heading has 49") != std::string::npos, !c.written)
        << c.options << r.err;
  }
}

// Without companion programs handed over, the tool makes them from the folder itself.
TEST(VelkIssueTool, MakesTheCompanionsFromTheFolderByDefault) {
  TempDir dir;
  ToolRun r = VelkIssue(dir, "build " + Quoted(kFixture) + " " + Quoted(dir.file("lamp.velk")));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ToolRun info = VelkIssue(dir, "info " + Quoted(dir.file("lamp.velk")));
  EXPECT_NE(info.out.find("-> Lamp Intro"), std::string::npos) << info.out;
}

TEST(VelkIssueTool, CommandLinesItDoesNotTake) {
  TempDir dir;
  const std::string build = "build " + Quoted(kFixture) + " " + Quoted(dir.file("x.velk"));
  // In turn: no command, two sources of companions at once, info without a file, and a folder that
  // does not exist. The last counts as misuse with exit 2, unlike a folder with faults, which
  // gives 1.
  for (const std::string& args :
       {std::string(""), build + " --companions a --companions-from b", std::string("info"),
        std::string("build /no/such/folder x.velk --companions a")}) {
    ToolRun r = VelkIssue(dir, args);
    EXPECT_EQ(r.exitCode, 2) << args << ": " << r.err;
    // Leaves out the first letter so that both "Usage: " and "usage: " match.
    EXPECT_NE(r.err.find("sage: "), std::string::npos) << args;
    EXPECT_FALSE(dir.exists("x.velk")) << args;
  }
}

TEST(VelkIssueTool, InfoNamesWhatIsWrongWithAFile) {
  TempDir dir;
  std::string whole;
  {
    std::ifstream in(kThisIssue, std::ios::binary);
    whole.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Makes sure the issue file was found and read: an empty one would make the cut pointless and
  // put the flipped byte out of range.
  ASSERT_GT(whole.size(), 1000u);
  std::string flipped = whole;
  // Flips one bit in the tenth byte from the end. The length stays right, so the damage shows in
  // the checksum and not as a file cut short.
  flipped[flipped.size() - 10] ^= 0x20;
  struct Case {
    const char* name;
    std::string bytes;
    const char* says;
  };
  const Case cases[] = {{"cut.velk", whole.substr(0, whole.size() / 2), "cut short"},
                        {"flipped.velk", flipped, "section DATA does not match its checksum"},
                        {"foreign.velk", "GIF89a and so on", "not a Velk issue file"}};
  for (const Case& c : cases) {
    dir.write(c.name, c.bytes);
    ToolRun r = VelkIssue(dir, "info " + Quoted(dir.file(c.name)));
    EXPECT_EQ(r.exitCode, 1) << c.name;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.name << ": " << r.err;
    // The first line break must be the last character, so the message is a single complete line.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << c.name << ": one line";
    // A damaged file must not get a partial listing before the error.
    EXPECT_EQ(r.out, "") << c.name;
  }
}
