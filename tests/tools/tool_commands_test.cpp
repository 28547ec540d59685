// Every organisers' tool sits in build/tools/, answers --help on standard output with exit 0 and a
// command line it does not take with exit 2 and its usage on standard error.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/temp_dir.h"

TEST(ToolCommands, HelpAndMisuseAnswerAsUsersExpect) {
  const std::filesystem::path tools =
      std::filesystem::path(VELK_BINARY).parent_path().parent_path() / "tools";
  TempDir dir;
  for (const char* tool : {"velk-art", "velk-articles", "velk-check", "velk-datafile", "velk-hsc",
                           "velk-issue", "velk-pack", "velk-picture", "velk-psf"}) {
    SCOPED_TRACE(tool);
    const std::string run = "'" + (tools / tool).string() + "'";
    const std::string out = " >'" + dir.file("out") + "' 2>'" + dir.file("err") + "'";
    int help = std::system((run + " --help" + out).c_str());
    EXPECT_TRUE(WIFEXITED(help) && WEXITSTATUS(help) == 0);
    EXPECT_NE(dir.read("out").find("sage: "), std::string::npos) << dir.read("out");
    EXPECT_EQ(dir.read("err"), "");
    for (const char* misuse : {"", " --no-such-option"}) {
      int code = std::system((run + misuse + out).c_str());
      EXPECT_TRUE(WIFEXITED(code) && WEXITSTATUS(code) == 2) << misuse;
      EXPECT_EQ(dir.read("out"), "") << misuse;
      EXPECT_NE(dir.read("err").find("sage: "), std::string::npos) << misuse << dir.read("err");
    }
  }
}

// The unpacker carries every companion file the start-up tests and opens: a folder that lacks one
// is refused by name, rather than making an issue that stops later with "File not found".
TEST(ToolCommands, AnIncompleteMembersFolderIsRefusedByName) {
  const std::filesystem::path tools =
      std::filesystem::path(VELK_BINARY).parent_path().parent_path() / "tools";
  TempDir dir;
  std::filesystem::create_directory(dir.file("members"));
  for (const char* name : {"velkzine.exe", "font1.exe", "font2.exe", "font4.exe", "font5.exe",
                           "font6.exe", "intro.gif", "memb.gif"})
    dir.write(std::string("members/") + name, "x");
  const std::string command = "'" + (tools / "velk-pack").string() + "' --size 111675 '" +
                              dir.file("velkdata.exe") + "' '" + dir.file("members") + "' 2>'" +
                              dir.file("err") + "'";
  int code = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(code) && WEXITSTATUS(code) == 1);
  EXPECT_NE(dir.read("err").find("font3.exe missing"), std::string::npos) << dir.read("err");
  EXPECT_FALSE(dir.exists("velkdata.exe"));
}

// A tall screen takes its rows from the description, as the build makes it, so that an
// edited description needs no new configuration; a description without them is said.
TEST(ToolCommands, ATallScreenTakesItsRowsFromTheDescription) {
  const std::filesystem::path tools =
      std::filesystem::path(VELK_BINARY).parent_path().parent_path() / "tools";
  const std::string fixture = std::string(VELK_SOURCE_DIR) + "/tests/fixtures/second_issue";
  TempDir dir;
  const std::string art =
      "'" + (tools / "velk-art").string() + "' tall '" + fixture + "/screens/tall2.ans' ";
  const std::string err = " 2>'" + dir.file("err") + "'";
  ASSERT_EQ(std::system((art + "--description '" + fixture + "/issue.txt' --out '" +
                         dir.file("described") + "'" + err)
                            .c_str()),
            0)
      << dir.read("err");
  ASSERT_EQ(std::system((art + "--rows 31 --out '" + dir.file("given") + "'" + err).c_str()), 0)
      << dir.read("err");
  EXPECT_EQ(dir.read("described").size(), 31u * 160);
  EXPECT_EQ(dir.read("described"), dir.read("given"));

  dir.write("issue.txt", "# a description that names no tall screen\n");
  int code = std::system(
      (art + "--description '" + dir.file("issue.txt") + "' --out '" + dir.file("none") + "'" + err)
          .c_str());
  EXPECT_TRUE(WIFEXITED(code) && WEXITSTATUS(code) == 1);
  EXPECT_NE(dir.read("err").find("does not say the rows of tall2: write \"opens tall2 rows N\""),
            std::string::npos)
      << dir.read("err");
  EXPECT_FALSE(dir.exists("none"));
}

// An article's preview takes its header fields from the entry that opens it: the same pages as
// with the fields given by hand.
TEST(ToolCommands, AnArticlePreviewTakesItsHeaderFromTheDescription) {
  const std::filesystem::path tools =
      std::filesystem::path(VELK_BINARY).parent_path().parent_path() / "tools";
  const std::string fixture = std::string(VELK_SOURCE_DIR) + "/tests/fixtures/second_issue";
  TempDir dir;
  const std::string art = "'" + (tools / "velk-art").string() + "' article '" + fixture +
                          "/articles/LINT1.INT' --header '" + fixture +
                          "/screens/article_header.ans' ";
  const std::string err = " 2>'" + dir.file("err") + "' >/dev/null";
  ASSERT_EQ(std::system((art + "--description '" + fixture + "/issue.txt' --png '" +
                         dir.file("described") + "'" + err)
                            .c_str()),
            0)
      << dir.read("err");
  ASSERT_EQ(std::system((art +
                         "--title 'Lamp interviews 1' --author Wick --location 'Oil Board' "
                         "--png '" +
                         dir.file("given") + "'" + err)
                            .c_str()),
            0)
      << dir.read("err");
  ASSERT_TRUE(dir.exists("described-1.png"));
  EXPECT_EQ(dir.read("described-1.png"), dir.read("given-1.png"));

  dir.write("issue.txt", "# a description that opens no article\n");
  int code = std::system(
      (art + "--description '" + dir.file("issue.txt") + "' --png '" + dir.file("none") + "'" + err)
          .c_str());
  EXPECT_TRUE(WIFEXITED(code) && WEXITSTATUS(code) == 1);
  EXPECT_NE(dir.read("err").find("has no entry that opens LINT1.INT"), std::string::npos)
      << dir.read("err");
}
