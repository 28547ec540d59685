// The articles of a content folder held to that folder's own description and fact sheet, by
// velk-articles check and by velk-check, with every fault's file, line and what to do.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string Tool(const std::string& name) {
  return (fs::path(VELK_BINARY).parent_path().parent_path() / "tools" / name).string();
}

struct ToolRun {
  int code;
  std::string out;
};

ToolRun RunTool(const TempDir& dir, const std::string& name, const std::string& arguments) {
  std::string command = "'" + Tool(name) + "' " + arguments + " >'" + dir.file("out") + "' 2>&1";
  int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, dir.read("out")};
}

// The second issue's folder with one article written as a source and built into its segment.
std::string SourcedIssue(const TempDir& dir) {
  fs::copy(std::string(VELK_SOURCE_DIR) + "/tests/fixtures/second_issue", dir.file("issue"),
           fs::copy_options::recursive);
  fs::create_directory(dir.file("issue/articles-src"));
  dir.write("issue/articles-src/LART1.ART.txt",
            "^{yellow}The first lamp\n\nWick keeps the lamps lit and writes about them, at\n"
            "length.\n\n|  {white}##{cyan} a lamp drawn as it is\n");
  std::string issue = "'" + dir.file("issue") + "'";
  ToolRun built =
      RunTool(dir, "velk-articles", "build " + issue + "/articles-src " + issue + "/articles");
  EXPECT_EQ(built.code, 0) << built.out;
  return issue;
}

}  // namespace

TEST(ArticlesOfAFolder, AFolderWithSourcesAndFactsPasses) {
  TempDir dir;
  std::string issue = SourcedIssue(dir);
  for (const char* tool : {"velk-articles", "velk-check"}) {
    ToolRun run = RunTool(dir, tool, std::string(tool) == "velk-check" ? issue : "check " + issue);
    EXPECT_EQ(run.code, 0) << tool << "\n" << run.out;
    EXPECT_EQ(run.out, "") << tool;
  }
}

// A source line too wide for the viewer and an article that contradicts the folder's facts:
// one run of either tool reports both, each at its line; the catalogue is this folder's own
// (its writer Wick, its segment names), not the project's issue.
TEST(ArticlesOfAFolder, AWidthFaultAndAContradictionAreReportedInOneRun) {
  TempDir dir;
  std::string issue = SourcedIssue(dir);
  dir.write("issue/articles-src/LART1.ART.txt",
            "^{yellow}The first lamp\n\nplain words\n|" + std::string(80, '=') + "\n");
  std::string article = dir.read("issue/articles/LART5.ART");
  dir.write("issue/articles/LART5.ART", article + "The tune is by Wick, as ever.\r\n");
  // A source no entry opens is a fault of its own.
  dir.write("issue/articles-src/DRAFT.ART.txt", "a draft\n");
  const std::string source = dir.file("issue/articles-src/LART1.ART.txt");
  const std::string expected[] = {
      source + ":4: the line is 80 columns wide",
      dir.file("issue/articles/LART5.ART") +
          ":5: credits the song to Wick; the sheet says Flint: mend the article",
      dir.file("issue/articles-src/DRAFT.ART.txt") + ": no entry of issue.txt opens DRAFT.ART",
  };
  for (const char* tool : {"velk-articles", "velk-check"}) {
    SCOPED_TRACE(tool);
    ToolRun run = RunTool(dir, tool, std::string(tool) == "velk-check" ? issue : "check " + issue);
    EXPECT_EQ(run.code, 1);
    for (const auto& fault : expected)
      EXPECT_NE(run.out.find(fault), std::string::npos) << fault << "\nin:\n" << run.out;
  }
  // A stale segment: the source was mended but not built.
  dir.write("issue/articles-src/LART1.ART.txt", "mended\n");
  fs::remove(dir.file("issue/articles-src/DRAFT.ART.txt"));
  dir.write("issue/articles/LART5.ART", article);
  ToolRun stale = RunTool(dir, "velk-check", issue);
  EXPECT_EQ(stale.code, 1);
  EXPECT_NE(stale.out.find(dir.file("issue/articles/LART1.ART") + ": is not what"),
            std::string::npos)
      << stale.out;
  EXPECT_NE(stale.out.find("run velk-articles build"), std::string::npos) << stale.out;
}

// The fact sheet's own faults come with their lines, and nothing is checked against a broken one.
TEST(ArticlesOfAFolder, ABrokenFactSheetIsReportedAtItsLine) {
  TempDir dir;
  std::string issue = SourcedIssue(dir);
  dir.write("issue/facts.txt", "group Lamplight\nperson Wick | Lamplight | articles\nbeing x\n");
  ToolRun run = RunTool(dir, "velk-check", issue);
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.out.find(dir.file("issue/facts.txt") + ":3: unknown kind"), std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find("the sheet does not say so"), std::string::npos) << run.out;
}
