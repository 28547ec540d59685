// velk-datafile, the organisers' tool: the plain data file's layout, and the faults it refuses
// because the magazine would misread them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

// The one unpacker size the tool accepts. The refusal case passes one byte less and expects this
// number in the message.
constexpr size_t UnpackerBytes = 111675;

std::string Tool() {
  // Two levels up from the program, then into tools: a binary at build/app/velk gives
  // build/tools/velk-datafile.
  return (std::filesystem::path(VELK_BINARY).parent_path().parent_path() / "tools" /
          "velk-datafile")
      .string();
}

struct ToolRun {
  int code;
  std::string message;
};

// Runs the tool on the articles given as (segment name, text) with an unpacker of `tailBytes`.
ToolRun Assemble(const TempDir& dir,
                 const std::vector<std::pair<std::string, std::string>>& articles,
                 size_t tailBytes = UnpackerBytes) {
  std::filesystem::create_directories(dir.file("articles"));
  // Single quotes keep a path with spaces as one argument; a name or path holding a single quote
  // itself would break the command.
  std::string command = "'" + Tool() + "'";
  for (const auto& [name, text] : articles) {
    dir.write("articles/" + name, text);
    // The order of these options is the order of the segments in the data file. A name given twice
    // is passed twice, though its second text overwrites the first on disk.
    command += " --segment '" + name + "'";
  }
  dir.write("unpacker", std::string(tailBytes, 'U'));
  command += " '" + dir.file("articles") + "' '" + dir.file("unpacker") + "' '" +
             dir.file("VELKTEMP.DAT") + "' 2>'" + dir.file("message") + "'";
  // std::system returns only a status, so the tool's error output goes to a file to be read back.
  // Any status but 0 becomes 1.
  int status = std::system(command.c_str());
  return {status == 0 ? 0 : 1, dir.read("message")};
}

TEST(DataFileTool, LaysOutEachSegmentAsMarkerCountAndLinesThenTheUnpacker) {
  TempDir dir;
  ToolRun run =
      Assemble(dir, {{"ONE.ART", "first\r\nsecond\r\n"}, {"TWO.INT", ""}, {"X.REV", "\r\n"}});
  ASSERT_EQ(run.code, 0) << run.message;
  EXPECT_EQ(dir.read("VELKTEMP.DAT"),
            "ONE.ART\r\n2\r\nfirst\r\nsecond\r\nTWO.INT\r\n0\r\n"
            "X.REV\r\n1\r\n\r\n" +
                std::string(UnpackerBytes, 'U'));
}

// Several of these mirror how the article store reads: it keeps 125 characters of a line, stops at
// Ctrl-Z, ends a line at a lone CR, and takes the first line equal to a name as that segment's
// marker.
TEST(DataFileTool, RefusesWhatTheMagazineWouldMisread) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> articles;
    size_t tail;
    const char* says;
  } cases[] = {
      {"an unpacker of another size", {{"A.ART", "x\r\n"}}, UnpackerBytes - 1, "111675"},
      {"a missing article file", {}, UnpackerBytes, ""},
      {"a lone LF", {{"A.ART", "x\ny\r\n"}}, UnpackerBytes, "LF"},
      {"a lone CR", {{"A.ART", "x\ry\r\n"}}, UnpackerBytes, "CR"},
      {"no line end at the end", {{"A.ART", "x\r\ny"}}, UnpackerBytes, "CR LF"},
      {"a Ctrl-Z", {{"A.ART", "x\x1A\r\n"}}, UnpackerBytes, "Ctrl-Z"},
      {"a line of 126 characters",
       {{"A.ART", std::string(126, 'w') + "\r\n"}},
       UnpackerBytes,
       "125"},
      {"a later segment's name inside an article",
       {{"A.ART", "text\r\nB.ART\r\n"}, {"B.ART", "x\r\n"}},
       UnpackerBytes,
       "B.ART"},
      {"the same name twice", {{"A.ART", "x\r\n"}, {"A.ART", "x\r\n"}}, UnpackerBytes, "A.ART"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    ToolRun run;
    // An empty list marks the missing-file case, which Assemble cannot stage because it writes
    // every article it names. Its `says` is empty, as GONE.ART is looked for here instead.
    if (c.articles.empty()) {
      // The segment is named but its file is not there.
      std::filesystem::create_directories(dir.file("articles"));
      dir.write("unpacker", std::string(UnpackerBytes, 'U'));
      std::string command = "'" + Tool() + "' --segment GONE.ART '" + dir.file("articles") + "' '" +
                            dir.file("unpacker") + "' '" + dir.file("VELKTEMP.DAT") + "' 2>'" +
                            dir.file("message") + "'";
      run = {std::system(command.c_str()) == 0 ? 0 : 1, dir.read("message")};
      EXPECT_NE(run.message.find("GONE.ART"), std::string::npos) << run.message;
    } else {
      run = Assemble(dir, c.articles, c.tail);
      EXPECT_NE(run.message.find(c.says), std::string::npos) << run.message;
    }
    EXPECT_EQ(run.code, 1);
    // As every failure is reported as 1, the prefix at the very start shows that the tool itself
    // refused and not that the shell failed to run it.
    EXPECT_EQ(run.message.rfind("velk-datafile: ", 0), 0u) << run.message;
    // A refusal must leave no data file behind, not even a partial one; each case has a fresh
    // folder, so none can be left from an earlier case.
    EXPECT_FALSE(dir.exists("VELKTEMP.DAT"));
  }
}

}  // namespace
