// The program given an issue file: a sound one runs, and a damaged, foreign, cut, too large or
// too new one ends in one line that names the fault, exit 1, before anything is written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Found from the binary's own place: two folders up, then into issue. The issue must have been
// built there before these tests run.
const fs::path kIssueFile =
    fs::path(VELK_BINARY).parent_path().parent_path() / "issue" / "velk-two.velk";

// A file that cannot be opened gives an empty string rather than a fault, so a caller that cuts or
// patches the bytes has to check their size first.
std::string IssueBytes() {
  std::ifstream in(kIssueFile, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An exit code of -1 stands for a run that did not exit by itself, such as one ended by a signal.
struct VelkRun {
  int exitCode = -1;
  std::string out, err;
};

// Runs velk headless in dir/start, with the run folders' base under dir/runtime.
VelkRun RunWith(const TempDir& dir, const std::string& issue, const std::string& keys) {
  // The keys, out and err files lie beside these two folders, not in them, so whatever turns up in
  // start or runtime was put there by the program.
  fs::create_directories(dir.file("start"));
  fs::create_directories(dir.file("runtime"));
  dir.write("keys", keys);
  std::string command = "cd '" + dir.file("start") + "' && XDG_RUNTIME_DIR='" +
                        dir.file("runtime") + "' '" VELK_BINARY "' --frontend=headless --keys='" +
                        dir.file("keys") + "' --issue='" + issue + "' >'" + dir.file("out") +
                        "' 2>'" + dir.file("err") + "' </dev/null";
  // The shell's status packs the exit code with other bits, hence the macros. The output files are
  // read after the command has ended and are complete by then.
  int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, dir.read("out"), dir.read("err")};
}

// Low byte first: 7 at offset 12 is stored as 07 00. Both bytes must already exist in the string.
void PutU16(std::string& b, std::size_t at, uint16_t v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>(v >> 8);
}

}  // namespace

TEST(IssueFileRun, ASoundIssueFileRunsFromItsOwnFolder) {
  TempDir dir;
  dir.write("copy.velk", IssueBytes());
  VelkRun r = RunWith(dir, dir.file("copy.velk"), "enter space esc enter");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(fs::is_empty(dir.file("start")));
  EXPECT_FALSE(fs::exists(dir.file("runtime/velk"))) << "the run folder is removed";
}

TEST(IssueFileRun, ABadIssueFileIsRefusedInOneLineBeforeAnythingIsWritten) {
  const std::string whole = IssueBytes();
  // Guards the edits below, which index into the bytes at 12, 14 and the middle; a missing issue
  // file would leave nothing to index.
  ASSERT_GT(whole.size(), 100000u);
  struct Case {
    const char* what;
    std::string bytes;
    const char* says;
  };
  // Each copy gets one fault. The word at 12 is reported as the issue format and the word at 14 as
  // the number of sections; the flipped bit leaves the length as it was, so the checksum has to
  // catch it.
  std::string newer = whole, flipped = whole, badCount = whole;
  PutU16(newer, 12, 7);
  flipped[whole.size() / 2] ^= 1;
  PutU16(badCount, 14, 0);
  const Case cases[] = {
      {"cut short", whole.substr(0, whole.size() - 1), "cut short"},
      {"only the magic", whole.substr(0, 12), "cut short"},
      {"too new", newer, "made for a newer Velk (issue format 7"},
      {"a flipped byte", flipped, "does not match its checksum"},
      {"no sections", badCount, "claims 0 sections"},
      {"bytes after its end", whole + "x", "follow its end"},
      {"larger than 16 MB", whole + std::string(17u << 20, '\0'), "16 MB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    dir.write("bad.velk", c.bytes);
    VelkRun r = RunWith(dir, dir.file("bad.velk"), "enter");
    EXPECT_EQ(r.exitCode, 1);
    // Position 0 means the message starts with the program's name and the file's path.
    EXPECT_EQ(r.err.find("velk: " + dir.file("bad.velk") + ": "), 0u) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    // The first line end must also be the last character.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    EXPECT_EQ(r.out, "") << "the magazine did not start";
    EXPECT_TRUE(fs::is_empty(dir.file("start")));
    EXPECT_FALSE(fs::exists(dir.file("runtime/velk"))) << "no run folder was made";
    EXPECT_EQ(dir.read("bad.velk"), c.bytes) << "the file is only read";
  }
}
