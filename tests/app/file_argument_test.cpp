// The word after the options: an issue file a desktop hands over is the issue to run; anything
// else stays the magazine's own parameter.
#include "app/file_argument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

TEST(FileArgument, AnIssueFileIsTheIssueAndAnythingElseTheParameter) {
  TempDir dir;
  // The length is given because the text holds NUL bytes, at which a plain literal would end: ten
  // letters and signs, then four bytes, make 14.
  dir.write("my.velk", std::string("VELK-ISSUE\x1a\0\x01\0", 14));
  // Stops after the Ctrl-Z, at 11 bytes, so a file that merely begins like an issue must stay a
  // parameter despite its name.
  dir.write("almost.velk", std::string("VELK-ISSUE\x1a", 11));
  dir.write("VELK-TWO.DAT", "a data file is no issue file");
  struct Case {
    std::string issue;               // --issue, if given
    std::vector<std::string> words;  // after the options
    std::string wantIssue;           // the issue file taken
    std::vector<std::string> wantWords;
  } cases[] = {
      {"", {dir.file("my.velk")}, dir.file("my.velk"), {}},
      {"", {dir.file("my.velk"), "/LIGHT"}, dir.file("my.velk"), {"/LIGHT"}},
      {"", {"/LIGHT"}, "", {"/LIGHT"}},
      {"", {dir.file("almost.velk")}, "", {dir.file("almost.velk")}},
      {"", {dir.file("VELK-TWO.DAT")}, "", {dir.file("VELK-TWO.DAT")}},
      {"", {dir.file("missing.velk")}, "", {dir.file("missing.velk")}},
      {"other.velk", {dir.file("my.velk")}, "other.velk", {dir.file("my.velk")}},
      {"", {}, "", {}},
  };
  for (const Case& c : cases) {
    // The last case has no words, so words[0] may not be read unasked.
    SCOPED_TRACE(c.words.empty() ? "(none)" : c.words[0]);
    Settings s;
    s.issueFile = c.issue;
    s.magazine = c.words;
    // Works on the settings in place: a word that is taken moves from magazine to issueFile, and
    // one that comes after --issue stays where it was.
    TakeIssueFileArgument(s);
    EXPECT_EQ(s.issueFile, c.wantIssue);
    EXPECT_EQ(s.magazine, c.wantWords);
  }
}

TEST(FileArgument, AFileThatCanBeNeitherIssueNorDataFileIsForeign) {
  TempDir dir;
  dir.write("notes.velk", std::string(200'000, 'x'));
  dir.write("small.dat", "too short for the unpacker every data file ends with");
  dir.write("BIG.DAT", std::string(111'675, 'x'));
  struct Case {
    const char* name;
    bool foreign;
  } cases[] = {{"notes.velk", true}, {"small.dat", true}, {"BIG.DAT", false}, {"gone.dat", false}};
  // A file that is not there answers false, as gone.dat shows; the error text is looked at for the
  // foreign ones alone, where it must name the file.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_EQ(IsForeignFile(dir.file(c.name), error), c.foreign);
    if (c.foreign) {
      EXPECT_NE(error.find(c.name), std::string::npos) << error;
    }
  }
}
