// The velk program given things that are not what they should be where its files go: named pipes
// and devices, a huge issue, a run-time folder that takes nothing, a disk that fills up, links.
// Each run is bounded by `timeout`: a run that waits on a pipe fails instead of hanging.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

struct VelkRun {
  int exitCode = -1;
  std::string out, err;
};

const fs::path kData = fs::path(VELK_BINARY).parent_path().parent_path() / "issue" / "VELK-TWO.DAT";

// Runs `before velk ARGS` in `dir`, standard output and error kept in `outputs`.
VelkRun RunVelk(const std::string& dir, const std::string& args, const std::string& before = "") {
  TempDir outputs;
  fs::permissions(outputs.path(), fs::perms::all);
  std::string command = "cd '" + dir + "' && " + before +
                        " timeout 30 '" VELK_BINARY "' --frontend=headless " + args + " >'" +
                        outputs.file("out") + "' 2>'" + outputs.file("err") + "' </dev/null";
  int status = std::system(("bash -c \"" + command + "\"").c_str());
  VelkRun r;
  if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
  r.out = outputs.read("out");
  r.err = outputs.read("err");
  return r;
}

size_t Entries(const std::string& dir) {
  std::error_code ec;
  size_t n = 0;
  for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); ++it) ++n;
  return n;
}
}  // namespace

// A named pipe or a device where the data file or a companion should be ends the run as a folder
// there does, without waiting for a writer; given to --issue=, it is said what it is.
TEST(VelkFolders, PipesAndDevicesAreRefusedWithoutWaiting) {
  struct Case {
    const char* what;
    const char* name;    // in the data folder; empty: the pipe is given to --issue=
    const char* device;  // a link to this device, else a named pipe
    const char* args;
    int exitCode;
    const char* out;
    const char* err;
  } cases[] = {
      {"data file a pipe", "VELK-TWO.DAT", nullptr, "", 1, "Error:5 ",
       "VELK-TWO.DAT: a named pipe or a device, not a file"},
      {"data file /dev/zero", "VELK-TWO.DAT", "/dev/zero", "", 1, "Error:5 ",
       "VELK-TWO.DAT: a named pipe or a device, not a file"},
      {"companion a pipe", "font1.exe", nullptr, "", 1,
       "font1.exe is in the way: it is not one of this issue's files.", ""},
      {"companion /dev/null", "memb.gif", "/dev/null", "", 1,
       "memb.gif is in the way: it is not one of this issue's files.", ""},
      {"--issue= a pipe", "", nullptr, "--issue=pipe", 2, "",
       "velk: pipe: a named pipe, not a data file"},
      {"--issue= /dev/null", "", nullptr, "--issue=/dev/null", 2, "",
       "velk: /dev/null: a device or a socket, not a data file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    std::string name = *c.name ? c.name : "pipe";
    if (std::string(c.name) != "VELK-TWO.DAT") fs::copy_file(kData, dir.file("VELK-TWO.DAT"));
    if (c.device)
      fs::create_symlink(c.device, dir.file(name));
    else
      ASSERT_EQ(mkfifo(dir.file(name).c_str(), 0600), 0);
    TempDir runtime;
    VelkRun r = RunVelk(dir.path(), c.args, "XDG_RUNTIME_DIR='" + runtime.path() + "'");
    EXPECT_EQ(r.exitCode, c.exitCode) << r.out << r.err;
    EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    // Only what the reader put there stays: the data file, the pipe or the link.
    EXPECT_TRUE(fs::exists(fs::symlink_status(dir.file(name))));
    EXPECT_EQ(Entries(dir.path()), std::string(c.name) == "VELK-TWO.DAT" ? 1u : 2u);
    EXPECT_EQ(Entries(runtime.path()), 0u);
  }
}

// An --issue= file far larger than any issue is refused before a byte of it is copied.
TEST(VelkFolders, AHugeIssueIsRefusedBeforeItIsCopied) {
  TempDir dir, runtime;
  { std::ofstream(dir.file("huge.dat")); }
  fs::resize_file(dir.file("huge.dat"), uintmax_t{3} << 30);  // sparse: no real blocks
  VelkRun r = RunVelk(dir.path(), "--issue=huge.dat", "XDG_RUNTIME_DIR='" + runtime.path() + "'");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("velk: huge.dat: 3221225472 bytes, far more than an issue's file holds "
                       "(at most 16 MB)"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(Entries(runtime.path()), 0u);
}

// A run-time folder that exists but takes no folder of the reader's gives way to the cache
// folder; a run folder whose disk fills up while the issue is copied says so, and does not blame
// the issue's file. Root writes anywhere, so the first run is made as nobody there.
TEST(VelkFolders, TheRunFolderFallsBackAndAFullOneBlamesItsDisk) {
  TempDir dir, runtime, home;
  fs::copy_file(kData, dir.file("ISSUE.DAT"));
  for (const TempDir* d : {&dir, &home}) fs::permissions(d->path(), fs::perms::all);
  fs::permissions(dir.file("ISSUE.DAT"), fs::perms::all);
  fs::permissions(runtime.path(), fs::perms::owner_read | fs::perms::owner_exec |
                                      fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
  std::string as = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
  std::string places = "XDG_RUNTIME_DIR='" + runtime.path() + "' HOME='" + home.path() + "'";
  VelkRun fallback = RunVelk(dir.path(), "--issue=ISSUE.DAT", places + " " + as);
  EXPECT_EQ(fallback.exitCode, 0) << fallback.err;
  EXPECT_NE(fallback.out.find("magazine launching!"), std::string::npos) << fallback.out;
  EXPECT_TRUE(fs::is_directory(home.file(".cache")));
  EXPECT_FALSE(fs::exists(home.file(".cache/velk")));  // gone with the run
  EXPECT_EQ(Entries(runtime.path()), 0u);

  fs::permissions(runtime.path(), fs::perms::owner_all);
  VelkRun full = RunVelk(dir.path(), "--issue=ISSUE.DAT", "ulimit -f 64; " + places);
  EXPECT_EQ(full.exitCode, 1);
  EXPECT_NE(full.err.find("ISSUE.DAT cannot be written into the run folder " + runtime.path() +
                          "/velk/run-"),
            std::string::npos)
      << full.err;
  EXPECT_NE(full.err.find(": File too large"), std::string::npos) << full.err;
  EXPECT_EQ(full.err.find("ISSUE.DAT: "), std::string::npos) << full.err;
  EXPECT_EQ(Entries(runtime.path()), 0u);
  EXPECT_FALSE(fs::exists(home.file(".cache/velk")));
}

// What goes wrong as the files are unpacked is said of what is wrong: a working file cut short
// by a full disk is not a damaged data file, and a companion's name that is a link says so.
TEST(VelkFolders, UnpackingFaultsBlameWhatIsAtFault) {
  TempDir dir;
  fs::copy_file(kData, dir.file("VELK-TWO.DAT"));
  VelkRun full = RunVelk(dir.path(), "", "ulimit -f 100;");
  EXPECT_EQ(full.exitCode, 1);
  EXPECT_NE(full.err.find("~TEMP.DA~: a write stopped short"), std::string::npos) << full.err;
  EXPECT_NE(full.err.find("velkdata.exe: made from a file cut short as it was written"),
            std::string::npos)
      << full.err;
  EXPECT_EQ(full.err.find("damaged"), std::string::npos) << full.err;

  // font1.exe there already, the very file the unpacking makes, but a link to it: read
  // through, never written, and that is what is said.
  TempDir linked;
  fs::copy_file(kData, linked.file("VELK-TWO.DAT"));
  fs::create_symlink(kData.parent_path() / "companions" / "members" / "font1.exe",
                     linked.file("font1.exe"));
  VelkRun link = RunVelk(linked.path(), "");
  EXPECT_EQ(link.exitCode, 1);
  EXPECT_NE(link.err.find("font1.exe: a link (or a file with other names), which is never "
                          "written through"),
            std::string::npos)
      << link.err;
  EXPECT_TRUE(fs::is_symlink(linked.file("font1.exe")));
}
