// The velk program itself, as a shell starts it: exit codes and what reaches the standard streams.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

struct VelkRun {
  int exitCode = -1;
  int signal = 0;
  std::string out, err;
};

// Runs `velk ARGS` in `dir` through the shell, with `redirections` after the standard ones.
VelkRun RunVelk(const TempDir& dir, const std::string& args, const std::string& redirections = "",
                const std::string& before = "") {
  std::string command = "cd '" + dir.path() + "' && " + before + " '" VELK_BINARY "' " + args +
                        " >.out 2>.err </dev/null " + redirections;
  int status = std::system(("bash -c \"" + command + "\"").c_str());
  VelkRun r;
  if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
  if (r.exitCode > 128) r.signal = r.exitCode - 128;
  r.out = dir.read(".out");
  r.err = dir.read(".err");
  fs::remove(dir.file(".out"));
  fs::remove(dir.file(".err"));
  return r;
}
}  // namespace

// With standard output closed the final screen has nowhere to go, but its error line still
// reaches standard error; so do the notes that say what the error code cannot.
TEST(VelkProgram, WithStandardOutputClosedTheErrorLineGoesToStandardError) {
  TempDir dir;
  { std::ofstream big(dir.file("VELK-TWO.DAT"), std::ios::binary); }
  fs::resize_file(dir.file("VELK-TWO.DAT"), uintmax_t{1} << 31);
  VelkRun closed = RunVelk(dir, "--frontend=headless", ">&-");
  EXPECT_EQ(closed.exitCode, 1);
  EXPECT_NE(closed.err.find("Error:5 "), std::string::npos) << closed.err;
  EXPECT_NE(closed.err.find("velk: VELK-TWO.DAT: 2147483648 bytes"), std::string::npos)
      << closed.err;
  // With standard output open the line stays on it, with the rest of the screen.
  VelkRun open = RunVelk(dir, "--frontend=headless");
  EXPECT_NE(open.out.find("Error:5 "), std::string::npos) << open.out;
  EXPECT_EQ(open.err.find("Error:"), std::string::npos) << open.err;
}

// Under a file size limit a write that would pass it stops short, as on a full disk: the program
// is not killed, ends through its error line and says on standard error what happened.
TEST(VelkProgram, AFileSizeLimitIsAFullDiskNotASignal) {
  TempDir dir;
  fs::copy_file(fs::path(VELK_BINARY).parent_path().parent_path() / "issue" / "VELK-TWO.DAT",
                dir.file("VELK-TWO.DAT"));
  VelkRun r = RunVelk(dir, "--frontend=headless", "", "ulimit -f 64;");
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find("Error:"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("velk: ~TEMP.DA~: a write stopped short"), std::string::npos) << r.err;
}

// The headless runner fails, with a message, when what it was asked to write cannot be written.
TEST(VelkProgram, HeadlessOutputsThatCannotBeWrittenFailTheRun) {
  TempDir dir;
  dir.write("snap.keys", "snap:end");
  struct Case {
    const char* args;
    const char* message;
  } cases[] = {
      {"--keys=snap.keys --snap-dir=no-such-folder", "end.png"},
      {"--audio-out=/dev/full",
       "/dev/full: the sound could not be written: No space left on device"},
      {"--audio-out=no-such-folder/run.wav",
       "no-such-folder/run.wav: cannot be written: No such file or directory"},
  };
  for (const auto& [args, message] : cases) {
    SCOPED_TRACE(args);
    VelkRun r = RunVelk(dir, std::string("--frontend=headless ") + args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
  }
  VelkRun fine = RunVelk(dir, "--frontend=headless --keys=snap.keys --audio-out=run.wav");
  EXPECT_EQ(fine.exitCode, 0) << fine.err;
  EXPECT_TRUE(dir.exists("end.png"));
}

// A snapshot that a full disk or the file size limit cuts short says why and leaves no part of
// itself behind.
TEST(VelkProgram, ASnapshotCutShortSaysWhyAndIsRemoved) {
  TempDir dir;
  dir.write("snap.keys", "snap:end");
  fs::create_directory(dir.file("full"));
  for (const char* name : {"end.png", "end.json"}) {
    SCOPED_TRACE(name);
    fs::remove_all(dir.file("full"));
    fs::create_directory(dir.file("full"));
    fs::create_symlink("/dev/full", dir.file(std::string("full/") + name));
    VelkRun r = RunVelk(dir, "--frontend=headless --keys=snap.keys --snap-dir=full");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find(std::string(name) + ": cannot be written: No space left on device"),
              std::string::npos)
        << r.err;
    // Only a file of the snapshot's own is removed, never a link or what it leads to; the
    // picture of a snapshot whose description failed goes too.
    EXPECT_TRUE(fs::is_symlink(dir.file(std::string("full/") + name)));
    if (std::string(name) == "end.json") {
      EXPECT_FALSE(dir.exists("full/end.png"));
    }
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
  }
  fs::remove_all(dir.file("full"));
  fs::create_directory(dir.file("full"));
  // An empty data file in the folder runs there and ends at once: no issue's data file is laid
  // out under the limit before the snapshot is.
  dir.write("VELK-TWO.DAT", "");
  VelkRun limited =
      RunVelk(dir, "--frontend=headless --keys=snap.keys --snap-dir=full", "", "ulimit -f 1;");
  EXPECT_EQ(limited.exitCode, 2);
  EXPECT_NE(limited.err.find("end.png: cannot be written: File too large"), std::string::npos)
      << limited.err;
  EXPECT_FALSE(dir.exists("full/end.png"));
  EXPECT_FALSE(dir.exists("full/end.json"));
}

TEST(VelkProgram, ATerminalThatCannotPlaceItsCursorIsRefused) {
  TempDir dir;
  VelkRun r = RunVelk(dir, "--frontend=terminal", "", "TERM=dumb");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("(TERM=dumb) cannot move its cursor"), std::string::npos) << r.err;
  EXPECT_EQ(r.out.find("\x1b["), std::string::npos);  // not one escape sequence sent
}

// A folder the reader may not write to, or a data file that is not the reader's to change (an
// installed one, another user's), ends with DOS's error line, and standard error says what to
// do. Root writes anywhere, so the runs are made as nobody there.
TEST(VelkProgram, AFolderOrADataFileThatCannotBeWrittenSaysWhatToDo) {
  const auto rw = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::group_write | fs::perms::others_read | fs::perms::others_write;
  const auto rx = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                  fs::perms::others_read | fs::perms::others_exec;
  const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  struct Case {
    const char* what;
    fs::perms data, folder;
    const char* note;
  } cases[] = {
      {"folder", rw, rx,
       "~TEMP.DA~: cannot be made here: the folder cannot be written to; start the magazine in a "
       "folder you can write to"},
      {"data file", geteuid() == 0 ? readOnly | fs::perms::owner_write : readOnly, fs::perms::all,
       "VELK-TWO.DAT: cannot be opened for writing, and DOS opens even a file it only reads so; "
       "make it writable (chmod u+w), or copy it into a folder of your own and start there"},
  };
  std::string as = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    fs::copy_file(fs::path(VELK_BINARY).parent_path().parent_path() / "issue" / "VELK-TWO.DAT",
                  dir.file("VELK-TWO.DAT"));
    fs::permissions(dir.file("VELK-TWO.DAT"), c.data);
    fs::permissions(dir.path(), c.folder);
    // The output goes to a folder that can be written.
    TempDir out;
    fs::permissions(out.path(), fs::perms::all);
    std::string command = "cd '" + dir.path() + "' && " + as +
                          " '" VELK_BINARY "' --frontend=headless >'" + out.file("out") + "' 2>'" +
                          out.file("err") + "' </dev/null";
    int status = std::system(("bash -c \"" + command + "\"").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(out.read("out").find("Error:5 "), std::string::npos) << out.read("out");
    EXPECT_NE(out.read("err").find(c.note), std::string::npos) << out.read("err");
    std::string err = out.read("err");
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    fs::permissions(dir.path(), fs::perms::owner_all);
  }
}

// A window needs a display that answers: without one the window is refused, and the automatic
// choice does not pick it (here, with no terminal either, nothing is left to show it on).
TEST(VelkProgram, NoDisplayNoWindow) {
  TempDir dir;
  struct Case {
    const char* env;
    const char* args;
    const char* message;
  } cases[] = {
      {"env -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR DISPLAY=:7919", "--frontend=sdl",
       "cannot open a window"},
      {"env -u WAYLAND_DISPLAY -u DISPLAY -u XDG_RUNTIME_DIR", "--frontend=sdl",
       "cannot open a window"},
      {"env -u WAYLAND_DISPLAY DISPLAY=:7919", "", "no display and no terminal"},
  };
  for (const auto& [env, args, message] : cases) {
    SCOPED_TRACE(std::string(env) + " " + args);
    // SDL's video start leaves libdbus's memory behind, which is not the program's to free.
    VelkRun r = RunVelk(dir, args, "", std::string(env) + " ASAN_OPTIONS=detect_leaks=0");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
    // That line alone: nothing of the display libraries' own probing.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

// The picture ends with the speaker's click: switched on and off at once, the cone still moves,
// and the run's sound holds a pulse of about a millisecond at the speaker's level.
TEST(VelkProgram, ThePictureEndsWithAnAudibleClick) {
  TempDir dir;
  fs::copy_file(fs::path(VELK_BINARY).parent_path().parent_path() / "issue" / "VELK-TWO.DAT",
                dir.file("VELK-TWO.DAT"));
  dir.write("picture.keys", "enter");  // the intro picture's Enter; the run ends after it
  VelkRun r = RunVelk(dir, "--frontend=headless --keys=picture.keys --audio-out=run.wav");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string wav = dir.read("run.wav");
  ASSERT_GT(wav.size(), 44u);
  uint32_t rate = static_cast<uint8_t>(wav[24]) | static_cast<uint8_t>(wav[25]) << 8 |
                  static_cast<uint8_t>(wav[26]) << 16;
  size_t loud = 0;
  for (size_t at = 44; at + 1 < wav.size(); at += 2) {
    int16_t s = static_cast<int16_t>(static_cast<uint8_t>(wav[at]) |
                                     static_cast<uint8_t>(wav[at + 1]) << 8);
    if (s > 3000 || s < -3000) ++loud;
  }
  EXPECT_GE(loud, rate / 1000 - 2);  // about one millisecond of it
  EXPECT_LE(loud, rate / 1000 + 2);
}
