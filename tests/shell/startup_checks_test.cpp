// The start-up checks through whole runs of the magazine under the headless runner.
#include "magazine/shell/startup_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "companions/unpacker.h"
#include "magazine/issue/current_issue.h"
#include "magazine/issue/issue_settings.h"
#include "pc/machine.h"
#include "tests/companions/companion_files.h"
#include "tests/support/magazine_run.h"

namespace {
namespace fs = std::filesystem;

std::vector<std::string> Files(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A data file made the organisers' way: the magazine's build mode enciphers the plain file.
void WriteDataFile(const TempDir& dir, const std::string& plain) {
  dir.write("VELKTEMP.DAT", plain);
  MagazineRun build = RunMagazine(dir.path(), "", {std::string(BuildSwitch())});
  ASSERT_EQ(build.exitCode, 0);
  fs::remove(dir.file("VELKTEMP.DAT"));
}

const std::string Articles = "one article\r\nline\r\n";

// The issue's data file where the build made it, else one of the same form.
void WriteIssueDataFile(const TempDir& dir) {
  std::string built = ReadHostFile(BuildDir() + "/issue/VELK-TWO.DAT");
  if (!built.empty())
    dir.write("VELK-TWO.DAT", built);
  else
    WriteDataFile(dir, Articles + BuiltUnpacker());
}

// The screen as rows of text, trailing blanks dropped.
std::vector<std::string> Rows(const pc::Machine& m) {
  std::vector<std::string> rows;
  for (int r = 0; r < pc::kRows; ++r) {
    std::string s;
    for (int c = 0; c < pc::kColumns; ++c) s += static_cast<char>(m.video.charAt(c, r));
    s.erase(s.find_last_not_of(' ') + 1);
    rows.push_back(s);
  }
  return rows;
}

// The foreground colours of a row's first `n` cells, as hex digits.
std::string Colours(const pc::Machine& m, int row, size_t n) {
  std::string s;
  for (size_t c = 0; c < n; ++c)
    s += "0123456789ABCDEF"[m.video.attrAt(static_cast<int>(c), row) & 15];
  return s;
}

int RowOf(const std::vector<std::string>& rows, const std::string& start) {
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].rfind(start, 0) == 0) return static_cast<int>(i);
  return -1;
}

const char* const StartUpScript = "enter space esc space";
}  // namespace

TEST(StartUp, AWholeRunLeavesTheFolderAsItFoundIt) {
  TempDir dir;
  WriteIssueDataFile(dir);
  std::string data = dir.read("VELK-TWO.DAT");
  MagazineRun r = RunMagazine(dir.path(), StartUpScript);
  EXPECT_EQ(r.exitCode, 0) << r.finalScreen;
  EXPECT_EQ(Files(dir.path()), std::vector<std::string>{"VELK-TWO.DAT"});
  EXPECT_EQ(dir.read("VELK-TWO.DAT"), data);
  // It got as far as the menus: the unpacker ran, then the default font program.
  auto& started = r.machine->interpreter.started;
  ASSERT_GE(started.size(), 2u);
  EXPECT_EQ(started[0], "velkdata.exe");
  EXPECT_EQ(started[1], "font5.exe");
}

namespace {
size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}
}  // namespace

TEST(StartUp, AltSInTheMenuShowsTheSaverUntilAKeyAndPutsTheFontBack) {
  TempDir dir;
  WriteIssueDataFile(dir);
  MagazineRun r = RunMagazine(dir.path(),
                              "enter space wait:3000 snap:menu alt-s wait:700 snap:saver x "
                              "wait:2000 snap:after esc space");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.machine->interpreter.started,
            (std::vector<std::string>{"velkdata.exe", "font5.exe", "velkzine.exe", "font5.exe"}));
  // The plasma fills the screen with shades; the menu comes back as it was.
  std::string menu = dir.read("menu.json"), saver = dir.read("saver.json"),
              after = dir.read("after.json");
  EXPECT_GT(Count(saver, "\xE2\x96\x92") + Count(saver, "\xE2\x96\x93"), 400u);
  EXPECT_EQ(menu.substr(menu.find("\"text\"")), after.substr(after.find("\"text\"")));
}

TEST(StartUp, TheStartUpScreenHasEveryLineInItsColours) {
  TempDir dir;
  WriteDataFile(dir, Articles + BuiltUnpacker());
  MagazineRun r = RunMagazine(dir.path(), StartUpScript);
  ASSERT_EQ(r.exitCode, 0) << r.finalScreen;
  const pc::Machine& m = *r.machine;
  auto rows = Rows(m);
  int banner = RowOf(rows, "Velk ElectronicMagazine!");
  ASSERT_GE(banner, 1) << r.finalScreen;
  EXPECT_EQ(rows[banner - 1], "");                            // the output starts on a fresh line
  EXPECT_EQ(rows[banner].size(), 5 + 10 + 9 + 18 + 23 - 1u);  // the notice ends with a space
  EXPECT_EQ(Colours(m, banner, 24), "FFFFFFFFFFFFFFFFFFFFFFFF");
  EXPECT_EQ(m.video.attrAt(5, banner) >> 4, 1);   // "Electronic" on blue
  EXPECT_EQ(m.video.attrAt(15, banner) >> 4, 3);  // "Magazine!" on cyan
  EXPECT_EQ(rows[banner].substr(24, 3), " - ");
  EXPECT_EQ(Colours(m, banner, 65).substr(24), std::string(18, '7') + std::string(23, '8'));

  // Each line after the banner as its pieces, each piece in its foreground colour.
  using Pieces = std::vector<std::pair<std::string, int>>;
  auto sizeLine = [](Pieces label, uint32_t size) {
    label.insert(label.begin(), {"   *", 8});
    for (auto p : Pieces{
             {"i", 15}, {"nitialized", 7}, {"  [", 8}, {std::to_string(size), 8}, {" bytes]", 8}})
      label.push_back(p);
    return label;
  };
  const uint32_t* size = CurrentIssue().companionSizes.data();
  const std::vector<Pieces> lines = {
      {{" -", 8},
       {" " + std::to_string(m.memory.heapFreeBytes()) + " b", 11},
       {"ytes ", 3},
       {"o", 11},
       {"f ", 3},
       {"f", 11},
       {"ree", 3},
       {" m", 11},
       {"emory", 3}},
      {{" -", 8}, {" d", 11}, {"ecompressing ", 3}, {"d", 11}, {"ata ", 3}},
      {{" -", 8},
       {" a", 11},
       {"ssigning ", 3},
       {"v", 11},
       {"elk ", 3},
       {"d", 11},
       {"ata", 3},
       {" & ", 8},
       {"g", 11},
       {"raphics", 3}},
      sizeLine({{" l", 15}, {"ame ", 7}, {"s", 15}, {"creen ", 7}, {"s", 15}, {"aver ", 7}},
               size[0]),
      sizeLine({{" f", 15}, {"ont ", 7}, {"o", 15}, {"ne ", 7}}, size[1]),
      sizeLine({{" f", 15}, {"ont ", 7}, {"t", 15}, {"wo ", 7}}, size[2]),
      sizeLine({{" f", 15}, {"ont ", 7}, {"t", 15}, {"hree ", 7}}, size[3]),
      sizeLine({{" f", 15}, {"ont ", 7}, {"f", 15}, {"our ", 7}}, size[4]),
      sizeLine({{" f", 15}, {"ont ", 7}, {"f", 15}, {"ive ", 7}}, size[5]),
      sizeLine({{" f", 15}, {"ont ", 7}, {"s", 15}, {"ix ", 7}}, size[6]),
      {{" -", 8}, {" m", 9}, {"agazine ", 1}, {"l", 9}, {"aunching", 1}, {"!", 8}},
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    int row = banner + 1 + static_cast<int>(i);
    ASSERT_LT(row, pc::kRows);
    std::string text, colours;
    for (const auto& [piece, colour] : lines[i]) {
      text += piece;
      colours += std::string(piece.size(), "0123456789ABCDEF"[colour]);
    }
    SCOPED_TRACE(text);
    // The deciphering line goes on with the spinner's characters.
    EXPECT_EQ(i == 1 ? rows[row].substr(0, text.size()) : rows[row], text);
    EXPECT_EQ(Colours(m, row, colours.size()), colours);
  }
}

TEST(StartUp, ADifferentSizeSaysCorruptedAndGoesOn) {
  TempDir dir;
  // An unpacker whose font two is not the size the build measured.
  std::vector<companions::ArchiveMember> members;
  for (const char* name : companions::kUnpackerMembers) {
    std::string bytes = BuiltMember(name);
    if (std::string(name) == "font2.exe") bytes += "x";
    members.push_back({name, {bytes.begin(), bytes.end()}});
  }
  std::string error;
  auto unpacker = companions::BuildUnpacker(members, 111675, error);
  ASSERT_FALSE(unpacker.empty()) << error;
  WriteDataFile(dir, Articles + Bytes(unpacker));
  MagazineRun r = RunMagazine(dir.path(), StartUpScript);
  auto rows = Rows(*r.machine);
  int two = RowOf(rows, "   * font two ");
  ASSERT_GE(two, 0) << r.finalScreen;
  EXPECT_EQ(rows[two], "   * font two corrupted");
  EXPECT_EQ(Colours(*r.machine, two, 23).substr(14), "C44444444");
  EXPECT_EQ(rows[two + 1].rfind("   * font three initialized", 0), 0u);
  EXPECT_EQ(r.exitCode, 0);
}

TEST(StartUp, BadFoldersEndAsTheyShould) {
  struct Case {
    const char* what;
    void (*prepare)(const TempDir&);
    int exitCode;
    const char* line;  // a line the final screen shows
  } cases[] = {
      {"no data file", [](const TempDir&) {}, 0, "VELK-TWO.DAT not found!"},
      {"read-only data file",
       [](const TempDir& d) {
         WriteDataFile(d, Articles + BuiltUnpacker());
         fs::permissions(d.file("VELK-TWO.DAT"), fs::perms::owner_read | fs::perms::group_read);
       },
       1, "Error:5 "},
      {"a companion missing",
       [](const TempDir& d) {
         std::vector<companions::ArchiveMember> members;
         for (const char* name : companions::kUnpackerMembers) {
           if (std::string(name) == "font3.exe") continue;
           std::string bytes = BuiltMember(name);
           members.push_back({name, {bytes.begin(), bytes.end()}});
         }
         std::string error;
         WriteDataFile(d, Articles + Bytes(companions::BuildUnpacker(members, 111675, error)));
       },
       1, "Error:2 "},
      {"working file cannot be written",
       [](const TempDir& d) {
         // This issue's own working file, left read-only: DOS refuses to replace it.
         WriteDataFile(d, Articles + BuiltUnpacker());
         d.write("~TEMP.DA~", Articles + BuiltUnpacker());
         fs::permissions(d.file("~TEMP.DA~"), fs::perms::owner_read);
         fs::permissions(d.path(), fs::perms::owner_read | fs::perms::owner_exec);
       },
       1, "Error:5 "},
      {"a directory named like the data file",
       [](const TempDir& d) { fs::create_directory(d.file("VELK-TWO.DAT")); }, 1, "Error:5 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    c.prepare(dir);
    auto before = Files(dir.path());
    MagazineRun r = RunMagazine(dir.path(), StartUpScript);
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_NE(r.finalScreen.find(c.line), std::string::npos) << r.finalScreen;
    if (c.exitCode == 0) {
      EXPECT_EQ(Files(dir.path()), before);  // nothing created
    }
    if (std::string(c.line) == "Error:2 ") {
      EXPECT_NE(r.finalScreen.find("File not found"), std::string::npos);
    }
  }
}

// A read-only data file ends with DOS's access error, as the start-up always did on DOS;
// standard error says why a file that is only read must be writable, and what to do.
TEST(StartUp, AReadOnlyDataFileSaysWhatToDo) {
  TempDir dir;
  WriteIssueDataFile(dir);
  fs::permissions(dir.file("VELK-TWO.DAT"), fs::perms::owner_read | fs::perms::group_read);
  MagazineRun r = RunMagazine(dir.path(), StartUpScript);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.finalScreen.find("Error:5 "), std::string::npos) << r.finalScreen;
  ASSERT_EQ(r.machine->hostNotes.size(), 1u);
  EXPECT_NE(r.machine->hostNotes[0].find("VELK-TWO.DAT: cannot be opened for writing"),
            std::string::npos);
  EXPECT_NE(r.machine->hostNotes[0].find("chmod u+w"), std::string::npos);
  EXPECT_EQ(Files(dir.path()), std::vector<std::string>{"VELK-TWO.DAT"});
}

// The organisers' build mode makes the data file without an older one to replace, and says what it
// wrote on its line; without a switch the same folder still stops at the missing data file.
TEST(StartUp, TheBuildModeNeedsNoOlderDataFileAndSaysWhatItWrote) {
  TempDir dir;
  const std::string plain = Articles + std::string(9000, 'x');
  dir.write("VELKTEMP.DAT", plain);
  MagazineRun build = RunMagazine(dir.path(), "", {std::string(BuildSwitch())});
  EXPECT_EQ(build.exitCode, 0) << build.finalScreen;
  ASSERT_TRUE(dir.exists("VELK-TWO.DAT"));
  EXPECT_EQ(dir.read("VELK-TWO.DAT").size(), plain.size());
  EXPECT_NE(
      build.finalScreen.find("VELK-TWO.DAT written: " + std::to_string(plain.size()) + " bytes"),
      std::string::npos)
      << build.finalScreen;
  EXPECT_FALSE(dir.exists("~TEMP.DA~"));

  TempDir plainOnly;
  plainOnly.write("VELKTEMP.DAT", plain);
  MagazineRun normal = RunMagazine(plainOnly.path(), "");
  EXPECT_EQ(normal.exitCode, 0);
  EXPECT_NE(normal.finalScreen.find("VELK-TWO.DAT not found!"), std::string::npos);
  EXPECT_FALSE(plainOnly.exists("VELK-TWO.DAT"));
}

// A name the run writes that is a link to somewhere else, even one that leads nowhere yet, ends
// the run before anything is written: nothing outside the folder is created or changed, and the
// link is left as it was.
TEST(StartUp, ALinkWhereTheRunWritesIsRefusedAndNothingOutsideIsTouched) {
  for (const char* name : {"~TEMP.DA~", "velkdata.exe", "intro.gif", "font3.exe"}) {
    SCOPED_TRACE(name);
    TempDir dir, outside;
    WriteIssueDataFile(dir);
    fs::create_symlink(outside.file("elsewhere"), dir.file(name));
    MagazineRun r = RunMagazine(dir.path(), StartUpScript);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.finalScreen.find(std::string(name) + " is in the way"), std::string::npos)
        << r.finalScreen;
    EXPECT_FALSE(fs::exists(outside.file("elsewhere")));
    EXPECT_TRUE(fs::is_symlink(dir.file(name)));
    std::vector<std::string> expected = {name, "VELK-TWO.DAT"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Files(dir.path()), expected);
  }
}

// A folder of a companion's name is in the way as a file is: named before anything is unpacked,
// instead of an access error half-way through the unpacked files.
TEST(StartUp, AFolderOfACompanionsNameIsNamedBeforeAnythingIsWritten) {
  for (const char* name : {"~TEMP.DA~", "velkdata.exe", "font3.exe", "INTRO.GIF", "VelkZine.exe"}) {
    SCOPED_TRACE(name);
    TempDir dir;
    WriteIssueDataFile(dir);
    fs::create_directory(dir.file(name));
    MagazineRun r = RunMagazine(dir.path(), StartUpScript);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.finalScreen.find(std::string(name) + " is in the way"), std::string::npos)
        << r.finalScreen;
    std::vector<std::string> expected = {name, "VELK-TWO.DAT"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Files(dir.path()), expected);
    EXPECT_TRUE(fs::is_directory(dir.file(name)));
  }
}

// The data file reached through a link, as make run lays out its folder, or through a second
// name: it is read as it is, the issue runs, and the file behind the link is never written.
TEST(StartUp, ADataFileReachedThroughALinkIsReadAndNeverWritten) {
  for (bool symbolic : {true, false}) {
    SCOPED_TRACE(symbolic ? "symbolic link" : "hard link");
    TempDir dir, build;
    WriteIssueDataFile(build);
    std::string before = build.read("VELK-TWO.DAT");
    if (symbolic)
      fs::create_symlink(build.file("VELK-TWO.DAT"), dir.file("VELK-TWO.DAT"));
    else
      fs::create_hard_link(build.file("VELK-TWO.DAT"), dir.file("VELK-TWO.DAT"));
    MagazineRun r = RunMagazine(dir.path(), StartUpScript);
    EXPECT_EQ(r.exitCode, 0) << r.finalScreen;
    EXPECT_NE(r.finalScreen.find("magazine launching!"), std::string::npos) << r.finalScreen;
    EXPECT_EQ(Files(dir.path()), std::vector<std::string>{"VELK-TWO.DAT"});
    EXPECT_EQ(fs::is_symlink(dir.file("VELK-TWO.DAT")), symbolic);
    EXPECT_EQ(build.read("VELK-TWO.DAT"), before);
  }
}

// A reader's file that happens to carry one of the names the run writes and deletes, in any case,
// read-only or not, is left alone: the start-up names it and ends before writing anything.
TEST(StartUp, AReadersFileOfACompanionsNameIsNamedAndLeftAlone) {
  struct Case {
    const char* name;
    bool readOnly;
  } cases[] = {{"Font1.EXE", false}, {"INTRO.GIF", true},    {"memb.gif", false},
               {"~temp.da~", false}, {"VELKDATA.EXE", true}, {"velkzine.exe", false}};
  for (const auto& [name, readOnly] : cases) {
    SCOPED_TRACE(name);
    TempDir dir;
    WriteIssueDataFile(dir);
    dir.write(name, "the reader's own file");
    if (readOnly) fs::permissions(dir.file(name), fs::perms::owner_read);
    MagazineRun r = RunMagazine(dir.path(), StartUpScript);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.finalScreen.find(std::string(name) + " is in the way"), std::string::npos)
        << r.finalScreen;
    EXPECT_EQ(dir.read(name), "the reader's own file");
    std::vector<std::string> expected = {name, "VELK-TWO.DAT"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Files(dir.path()), expected);  // nothing written
    EXPECT_TRUE(r.machine->interpreter.started.empty());
  }
}

// What an interrupted run left (the working file, the unpacker and its files, as this issue
// makes them, hidden or read-only) is taken for the issue's own: the run goes on and the cleanup
// removes them.
TEST(StartUp, WhatAnInterruptedRunLeftIsReplacedAndCleanedUp) {
  TempDir dir;
  std::string plain = Articles + BuiltUnpacker();
  WriteDataFile(dir, plain);
  dir.write("~TEMP.DA~", plain);
  dir.write("VELKDATA.EXE", BuiltUnpacker());
  for (const char* name : companions::kUnpackerMembers) dir.write(name, BuiltMember(name));
  fs::permissions(dir.file("font4.exe"), fs::perms::owner_read);
  MagazineRun r = RunMagazine(dir.path(), StartUpScript);
  EXPECT_EQ(r.exitCode, 0) << r.finalScreen;
  EXPECT_EQ(Files(dir.path()), std::vector<std::string>{"VELK-TWO.DAT"});
}

// A data file larger than DOS's file positions reach is refused as it is opened, before anything
// is written, and the reason goes to the host's standard error.
TEST(StartUp, ADataFileTooLargeForDosIsRefusedBeforeAnythingIsWritten) {
  TempDir dir;
  { std::ofstream big(dir.file("VELK-TWO.DAT"), std::ios::binary); }
  fs::resize_file(dir.file("VELK-TWO.DAT"), uintmax_t{1} << 31);  // sparse: costs no disk
  MagazineRun r = RunMagazine(dir.path(), StartUpScript);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.finalScreen.find("Error:5 "), std::string::npos) << r.finalScreen;
  EXPECT_EQ(Files(dir.path()), std::vector<std::string>{"VELK-TWO.DAT"});
  ASSERT_EQ(r.machine->hostNotes.size(), 1u);
  EXPECT_NE(r.machine->hostNotes[0].find("VELK-TWO.DAT: 2147483648 bytes, more than a DOS file"),
            std::string::npos)
      << r.machine->hostNotes[0];
}

// DOS leaves the empty line after "not found!" on the screen, and so does the text printed for
// whoever started the program.
TEST(StartUp, TheFinalScreenKeepsTheLastLineWrittenEvenWhenEmpty) {
  TempDir dir;
  MagazineRun r = RunMagazine(dir.path(), StartUpScript);
  EXPECT_EQ(r.finalScreen, "\nVELK-TWO.DAT not found!\n\n");
}

// A damaged archive in the data file ends as a missing companion does, with the same error line;
// standard error says why the files are missing, which the DOS screen cannot.
TEST(StartUp, ADamagedArchiveIsSaidOutsideTheDosScreen) {
  TempDir dir;
  std::string unpacker = BuiltUnpacker();
  ASSERT_GT(unpacker.size(), 100u);
  unpacker[60] = static_cast<char>(unpacker[60] ^ 0x55);
  WriteDataFile(dir, Articles + unpacker);
  MagazineRun r = RunMagazine(dir.path(), StartUpScript);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.finalScreen.find("Error:2 "), std::string::npos) << r.finalScreen;
  EXPECT_NE(r.finalScreen.find("File not found"), std::string::npos);
  ASSERT_EQ(r.machine->hostNotes.size(), 1u);
  EXPECT_NE(r.machine->hostNotes[0].find("velkdata.exe: the archive is damaged"), std::string::npos)
      << r.machine->hostNotes[0];
  EXPECT_NE(r.machine->hostNotes[0].find("get a fresh copy"), std::string::npos);
}

// A data file cut short (an interrupted download), or empty, gives an unpacker that is no
// program at all: the same error line, and standard error says what to do.
TEST(StartUp, ACutDataFileIsSaidOutsideTheDosScreen) {
  TempDir source;
  WriteIssueDataFile(source);
  std::string whole = source.read("VELK-TWO.DAT");
  for (size_t keep : {whole.size() / 2, whole.size() - 1000, size_t{0}}) {
    SCOPED_TRACE(keep);
    TempDir dir;
    dir.write("VELK-TWO.DAT", whole.substr(0, keep));
    MagazineRun r = RunMagazine(dir.path(), StartUpScript);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.finalScreen.find("Error:2 "), std::string::npos) << r.finalScreen;
    ASSERT_EQ(r.machine->hostNotes.size(), 1u);
    EXPECT_NE(r.machine->hostNotes[0].find("velkdata.exe: not a program this PC runs"),
              std::string::npos)
        << r.machine->hostNotes[0];
    EXPECT_NE(r.machine->hostNotes[0].find("is cut short or damaged: get a fresh copy"),
              std::string::npos);
  }
}
