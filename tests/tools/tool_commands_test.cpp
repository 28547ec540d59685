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
  for (const char* tool : {"velk-art", "velk-articles", "velk-check", "velk-catalogue",
                           "velk-datafile", "velk-hsc", "velk-pack", "velk-picture", "velk-psf"}) {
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
