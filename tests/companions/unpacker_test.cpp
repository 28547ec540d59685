/*
 * Checks the unpacker from both sides: archives are built, by the real builder or by hand, then
 * run as velkdata.exe through the interpreter, and the folder and the screen tell what happened.
 * The rule behind most of the tests is all or nothing: one bad name or one damaged member means
 * that no file is written. The last two tests run nothing and look at the built file itself, its
 * size and its members.
 */
#include "companions/unpacker.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "companions/runtimes.h"
#include "pc/machine.h"
#include "tests/companions/companion_files.h"

namespace {
// An archive payload written by hand, so that it can hold what the builder refuses.
std::vector<uint8_t> RawArchive(const std::vector<companions::ArchiveMember>& members) {
  // The layout is a two-byte count, then for each member a length byte, the name, a four-byte size
  // and a four-byte checksum, and after this directory the data in the same order. The length byte
  // limits a name to 255 characters.
  std::vector<uint8_t> p;
  pc::Put16(p, static_cast<uint16_t>(members.size()));
  for (const auto& m : members) {
    p.push_back(static_cast<uint8_t>(m.name.size()));
    p.insert(p.end(), m.name.begin(), m.name.end());
    pc::Put32(p, static_cast<uint32_t>(m.data.size()));
    pc::Put32(p, pc::Crc32(m.data.data(), m.data.size()));
  }
  for (const auto& m : members) p.insert(p.end(), m.data.begin(), m.data.end());
  return p;
}

companions::ArchiveMember Member(const std::string& name, const std::string& text) {
  return {name, std::vector<uint8_t>(text.begin(), text.end())};
}

std::vector<std::string> Files(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  // A directory iterator gives names in no fixed order, so they are sorted before they are
  // compared.
  std::sort(names.begin(), names.end());
  return names;
}

struct Unpacker : ::testing::Test {
  TempDir dir;
  pc::Machine machine{pc::ClockKind::Virtual, dir.path()};
  std::string screenText() {
    // Rows are joined without line breaks, so a message that runs over the end of a row is still
    // found whole.
    std::string s;
    for (int r = 0; r < pc::kRows; ++r)
      for (int c = 0; c < pc::kColumns; ++c) s += static_cast<char>(machine.video.charAt(c, r));
    return s;
  }
  void SetUp() override {
    companions::InstallCompanionRuntimes(machine.interpreter);
    uint16_t largest = 0;
    machine.memory.resize(machine.memory.psp(), 0x1000, largest);
  }
  void run(const std::vector<uint8_t>& file, const std::string& args = "-o") {
    dir.write("velkdata.exe", Bytes(file));
    machine.exec(pc::CommandInterpreter::kPath, "/c velkdata.exe " + args);
  }
};
}  // namespace

TEST_F(Unpacker, WritesItsMembersAndReplacesFilesWithMinusO) {
  std::string error;
  // Size 0 asks for no fixed size, so the file is not padded to one.
  auto file = companions::BuildUnpacker(
      {Member("font1.exe", "one"), Member("intro.gif", "GIF89a..")}, 0, error);
  ASSERT_FALSE(file.empty()) << error;
  // The old text is longer than the new, so anything left of it after "one" would show that the
  // file was not cut.
  dir.write("font1.exe", "old and longer");
  run(file);
  EXPECT_EQ(dir.read("font1.exe"), "one");
  EXPECT_EQ(dir.read("intro.gif"), "GIF89a..");
  EXPECT_NE(screenText().find("velkdata: 2 of 2 files unpacked"), std::string::npos);
}

TEST_F(Unpacker, WithoutMinusOLeavesFilesThatAreThere) {
  std::string error;
  auto file =
      companions::BuildUnpacker({Member("font1.exe", "one"), Member("memb.gif", "m")}, 0, error);
  dir.write("font1.exe", "old");
  // The file already there is passed over, and the members after it are still written.
  run(file, "");
  EXPECT_EQ(dir.read("font1.exe"), "old");
  EXPECT_EQ(dir.read("memb.gif"), "m");
  run(file, "-x");  // an option it does not know: usage, nothing written
  EXPECT_NE(screenText().find("usage: velkdata [-o]"), std::string::npos);
}

TEST_F(Unpacker, RefusesEveryNameButItsOwnAndWritesNothing) {
  for (const char* bad : {"../font1.exe", "..", "a/font1.exe", "C:font1.exe", "sub\\memb.gif",
                          "autoexec.bat", "FONT1.EXE", "velkdata.exe"}) {
    SCOPED_TRACE(bad);
    // The good font2.exe comes first, so a name checked only when its turn came would leave that
    // file behind. The archive is made by hand because BuildUnpacker does not accept names outside
    // its list.
    auto file = pc::BuildCompanionFile(
        pc::kind::kUnpacker, RawArchive({Member("font2.exe", "two"), Member(bad, "evil")}));
    run(file);
    EXPECT_EQ(Files(dir.path()), std::vector<std::string>{"velkdata.exe"});
    EXPECT_NE(screenText().find("nothing unpacked"), std::string::npos);
  }
  // The same name twice is refused too.
  auto twice = pc::BuildCompanionFile(
      pc::kind::kUnpacker, RawArchive({Member("font2.exe", "a"), Member("font2.exe", "b")}));
  run(twice);
  EXPECT_EQ(Files(dir.path()), std::vector<std::string>{"velkdata.exe"});
}

TEST_F(Unpacker, ADamagedArchiveWritesNothing) {
  auto payload = RawArchive({Member("font1.exe", "first"), Member("font2.exe", "second")});
  struct Case {
    const char* what;
    std::vector<uint8_t> payload;
  };
  std::vector<Case> cases;
  auto flipped = payload;
  flipped.back() ^= 1;  // the second member's data no longer matches its checksum
  cases.push_back({"member checksum", flipped});
  cases.push_back({"cut inside the data", {payload.begin(), payload.end() - 3}});
  // The first member's size starts at byte 12 (2 for the count, 1 for the length, 9 for the name),
  // so 14 bytes end in the middle of it.
  cases.push_back({"cut inside the directory", {payload.begin(), payload.begin() + 14}});
  auto huge = payload;
  // With this byte at 0xFF the size is at least 255, while the whole payload has 49 bytes: 2, two
  // entries of 18, and 5 and 6 of data.
  huge[2 + 1 + 9] = 0xFF;  // the first member's size
  cases.push_back({"size beyond the end", huge});
  cases.push_back({"no members", {0, 0}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The damaged payload is wrapped afresh, so the file passes the interpreter's check and the
    // unpacker's own checks have to find the fault.
    run(pc::BuildCompanionFile(pc::kind::kUnpacker, c.payload));
    EXPECT_EQ(Files(dir.path()), std::vector<std::string>{"velkdata.exe"});
    EXPECT_NE(screenText().find("damaged; nothing unpacked"), std::string::npos);
  }
  // A file damaged outside its members fails the interpreter's own check.
  auto file = pc::BuildCompanionFile(pc::kind::kUnpacker, payload);
  file[20] ^= 0x40;
  run(file);
  EXPECT_EQ(Files(dir.path()), std::vector<std::string>{"velkdata.exe"});
}

TEST(UnpackerBuild, PadsToTheSizeAndSaysWhenTheMembersDoNotFit) {
  std::string error;
  auto file =
      companions::BuildUnpacker({Member("font1.exe", std::string(1000, 'x'))}, 111675, error);
  EXPECT_EQ(file.size(), 111675u);
  auto big =
      companions::BuildUnpacker({Member("font1.exe", std::string(111675, 'x'))}, 111675, error);
  // The member's data alone is as large as the whole file may be, which leaves no room for the
  // header and the directory.
  EXPECT_TRUE(big.empty());
  EXPECT_NE(error.find("more than the 111675"), std::string::npos);
  EXPECT_TRUE(companions::BuildUnpacker({Member("x.txt", "x")}, 0, error).empty());
}

TEST(UnpackerBuild, TheIssuesUnpackerHoldsTheNineFilesInTheTailsSize) {
  std::string file = BuiltUnpacker();
  ASSERT_EQ(file.size(), 111675u);
  pc::CompanionProgram program;
  ASSERT_EQ(
      pc::ParseCompanionFile(reinterpret_cast<const uint8_t*>(file.data()), file.size(), program),
      pc::CompanionCheck::Ok);
  std::vector<companions::ArchiveMember> members;
  std::string refused;
  ASSERT_EQ(companions::ReadArchive(program.payload, members, refused),
            companions::ArchiveCheck::Ok);
  // Asserted before the loop, which indexes nine members; their order has to be that of
  // kUnpackerMembers as well.
  ASSERT_EQ(members.size(), 9u);
  for (size_t i = 0; i < 9; ++i) {
    EXPECT_EQ(members[i].name, companions::kUnpackerMembers[i]);
    EXPECT_EQ(Bytes(members[i].data), BuiltMember(members[i].name));
  }
}
