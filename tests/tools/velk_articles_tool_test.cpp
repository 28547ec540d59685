// velk-articles, the tool that wraps the article sources into the stored segments.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

std::string Tool() {
  // Two steps up from the program and then into tools: a binary at build/x/y gives
  // build/tools/velk-articles.
  return (std::filesystem::path(VELK_BINARY).parent_path().parent_path() / "tools" /
          "velk-articles")
      .string();
}

int RunTool(const TempDir& dir, const std::string& args) {
  // Both output files are overwritten by every run, so a test must read them before it calls the
  // tool again.
  std::string cmd = "'" + Tool() + "' " + args + " > '" + dir.file("out.txt") + "' 2> '" +
                    dir.file("errors.txt") + "'";
  return WEXITSTATUS(std::system(cmd.c_str()));
}

TEST(VelkArticlesTool, BuildsChecksAndSaysWhereALineDoesNotFit) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("src"));
  std::filesystem::create_directory(dir.file("out"));
  dir.write("src/A.ART.txt", "{white}hello{grey} there\n|  ▄▄\n");
  std::string folders = "'" + dir.file("src") + "' '" + dir.file("out") + "'";
  EXPECT_EQ(RunTool(dir, "check " + folders), 1);  // nothing built yet
  EXPECT_NE(dir.read("errors.txt").find("run velk-articles build"), std::string::npos);
  ASSERT_EQ(RunTool(dir, "build " + folders), 0) << dir.read("errors.txt");
  // The space after "hello" is stored before the colour change, not after it. The line marked with
  // a bar keeps its two leading spaces and loses the bar, and each half block becomes the single
  // CP437 byte 0xDC.
  EXPECT_EQ(dir.read("out/A.ART"), "\x1b[0;1mhello \x1b[0mthere\r\n\x1b[0;36m  \xdc\xdc\r\n");
  EXPECT_EQ(RunTool(dir, "check " + folders), 0) << dir.read("errors.txt");

  // A line too wide: an error naming the file and line, and the stored segment is left alone.
  dir.write("src/A.ART.txt", "fine\n|" + std::string(80, '=') + "\n");
  // The bar is not counted: the source line has 81 characters and is reported as 80 columns.
  EXPECT_EQ(RunTool(dir, "build " + folders), 1);
  EXPECT_NE(dir.read("errors.txt").find("A.ART.txt:2: the line is 80 columns wide"),
            std::string::npos)
      << dir.read("errors.txt");
  EXPECT_EQ(dir.read("out/A.ART"), "\x1b[0;1mhello \x1b[0mthere\r\n\x1b[0;36m  \xdc\xdc\r\n");
}

TEST(VelkArticlesTool, HelpAndMisuse) {
  TempDir dir;
  EXPECT_EQ(RunTool(dir, "--help"), 0);
  EXPECT_NE(dir.read("out.txt").find("Usage: velk-articles"), std::string::npos);
  // Exit code 2 is for a command line the tool cannot act on, folders that do not exist included;
  // faults in the articles themselves give 1.
  EXPECT_EQ(RunTool(dir, ""), 2);
  EXPECT_EQ(RunTool(dir, "build onlyone"), 2);
  EXPECT_EQ(RunTool(dir, "frobnicate a b"), 2);
  EXPECT_EQ(RunTool(dir, "build '" + dir.file("missing") + "' '" + dir.file("missing") + "'"), 2);
}

}  // namespace
