#include "pc/dos/dos_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "pc/dos/dos_errors.h"
#include "tests/support/temp_dir.h"

namespace {
std::string ReadAll(pc::DosFiles& dos, uint16_t h) {
  std::string out;
  char buf[64];
  uint16_t got = 0;
  do {
    EXPECT_EQ(dos.read(h, buf, sizeof buf, got), 0);
    out.append(buf, got);
  } while (got > 0);
  return out;
}
}  // namespace

TEST(DosFiles, NamesResolveWithoutRegardToCase) {
  TempDir dir;
  dir.write("VELKZINE.EXE", "zine");
  pc::DosFiles dos(dir.path());
  uint16_t h = 0;
  ASSERT_EQ(dos.open("velkzine.exe", pc::Access::ReadWrite, h), 0);
  EXPECT_EQ(ReadAll(dos, h), "zine");
  EXPECT_EQ(dos.close(h), 0);
  // Creating under another case replaces the same file rather than making a second one.
  ASSERT_EQ(dos.create("VelkZine.Exe", pc::attr::kNormal, h), 0);
  uint16_t n = 0;
  EXPECT_EQ(dos.write(h, "new", 3, n), 0);
  dos.close(h);
  EXPECT_EQ(dir.read("VELKZINE.EXE"), "new");
  EXPECT_FALSE(dir.exists("VelkZine.Exe"));
  uint32_t size = 0;
  EXPECT_EQ(dos.findFirst("velkZINE.exe", &size), 0);
  EXPECT_EQ(size, 3u);
}

TEST(DosFiles, ErrorCodesAreThoseOfDos) {
  TempDir dir;
  dir.write("ro.dat", "x");
  chmod(dir.file("ro.dat").c_str(), 0444);
  mkdir(dir.file("sub").c_str(), 0755);
  pc::DosFiles dos(dir.path());
  uint16_t h = 0;
  struct Case {
    const char* name;
    pc::Access access;
    uint16_t code;
  } cases[] = {
      {"missing.dat", pc::Access::Read, pc::dos::kFileNotFound},
      {"ro.dat", pc::Access::ReadWrite, pc::dos::kAccessDenied},  // even for root
      {"ro.dat", pc::Access::Write, pc::dos::kAccessDenied},
      {"sub", pc::Access::Read, pc::dos::kAccessDenied},
      {"sub/ro.dat", pc::Access::Read, pc::dos::kPathNotFound},  // never a path
      {"..", pc::Access::Read, pc::dos::kPathNotFound},
      {"../x", pc::Access::Read, pc::dos::kPathNotFound},
      {"", pc::Access::Read, pc::dos::kPathNotFound},
  };
  for (const auto& c : cases) EXPECT_EQ(dos.open(c.name, c.access, h), c.code) << c.name;
  EXPECT_EQ(dos.open("ro.dat", pc::Access::Read, h), 0);
  dos.close(h);
  EXPECT_EQ(dos.create("ro.dat", 0, h), pc::dos::kAccessDenied);
  EXPECT_EQ(dos.remove("ro.dat"), pc::dos::kAccessDenied);
  EXPECT_EQ(dos.remove("missing.dat"), pc::dos::kFileNotFound);
  EXPECT_EQ(dos.create("a/b", 0, h), pc::dos::kPathNotFound);
  pc::DosFiles nowhere(dir.file("no-such-folder"));
  EXPECT_EQ(nowhere.open("x", pc::Access::Read, h), pc::dos::kPathNotFound);
  EXPECT_EQ(dos.read(17, nullptr, 0, *reinterpret_cast<uint16_t*>(&h)), pc::dos::kInvalidHandle);
}

TEST(DosFiles, AccessModesLimitReadsAndWrites) {
  TempDir dir;
  dir.write("f", "abc");
  pc::DosFiles dos(dir.path());
  uint16_t h = 0, n = 0;
  char buf[4];
  ASSERT_EQ(dos.open("f", pc::Access::Read, h), 0);
  EXPECT_EQ(dos.write(h, "x", 1, n), pc::dos::kAccessDenied);
  dos.close(h);
  ASSERT_EQ(dos.open("f", pc::Access::Write, h), 0);
  EXPECT_EQ(dos.read(h, buf, 1, n), pc::dos::kAccessDenied);
  EXPECT_EQ(dos.write(h, "X", 1, n), 0);
  dos.close(h);
  EXPECT_EQ(dir.read("f"), "Xbc");
}

TEST(DosFiles, HandlesRunOutAtTwentyAndComeBackWhenClosed) {
  TempDir dir;
  dir.write("f", "");
  pc::DosFiles dos(dir.path());
  uint16_t h = 0;
  int opened = 0;
  while (dos.open("f", pc::Access::Read, h) == 0) ++opened;
  EXPECT_EQ(opened, 15);  // 20 less the five standard handles
  EXPECT_EQ(dos.open("f", pc::Access::Read, h), pc::dos::kTooManyOpenFiles);
  dos.closeAll();
  EXPECT_EQ(dos.openCount(), 0);
  EXPECT_EQ(dos.open("f", pc::Access::Read, h), 0);
}

TEST(DosFiles, HiddenAttributeAndReadOnlyAreKept) {
  TempDir dir;
  dir.write("f", "x");
  pc::DosFiles dos(dir.path());
  uint8_t a = 0;
  EXPECT_EQ(dos.setAttributes("F", pc::attr::kHidden), 0);
  ASSERT_EQ(dos.getAttributes("f", a), 0);
  // Where the file system keeps extended attributes the hidden bit is there; elsewhere not.
  EXPECT_TRUE(a == pc::attr::kHidden || a == pc::attr::kArchive) << int(a);
  EXPECT_EQ(dos.setAttributes("f", pc::attr::kReadOnly), 0);
  ASSERT_EQ(dos.getAttributes("f", a), 0);
  EXPECT_TRUE(a & pc::attr::kReadOnly);
  uint16_t h = 0;
  EXPECT_EQ(dos.open("f", pc::Access::ReadWrite, h), pc::dos::kAccessDenied);
  EXPECT_EQ(dos.setAttributes("f", pc::attr::kNormal), 0);
  EXPECT_EQ(dos.open("f", pc::Access::ReadWrite, h), 0);
  EXPECT_EQ(dos.setAttributes("missing", 0), pc::dos::kFileNotFound);
}

TEST(DosFiles, StandardOutputFollowsForceDuplicate) {
  TempDir dir;
  pc::DosFiles dos(dir.path());
  std::string screen;
  dos.setConsoleSink(
      [&](const uint8_t* b, uint32_t n) { screen.append(reinterpret_cast<const char*>(b), n); });
  uint16_t n = 0, h = 0;
  dos.write(pc::DosFiles::kStdOut, "con ", 4, n);
  ASSERT_EQ(dos.create("NUL", 0, h), 0);
  ASSERT_EQ(dos.forceDuplicate(h, pc::DosFiles::kStdOut), 0);
  dos.close(h);
  EXPECT_EQ(dos.deviceOf(pc::DosFiles::kStdOut), pc::DosFiles::Device::Nul);
  dos.write(pc::DosFiles::kStdOut, "lost ", 5, n);
  EXPECT_EQ(n, 5);
  ASSERT_EQ(dos.create("out.txt", 0, h), 0);
  dos.forceDuplicate(h, pc::DosFiles::kStdOut);
  dos.close(h);
  dos.write(pc::DosFiles::kStdOut, "file", 4, n);
  ASSERT_EQ(dos.open("CON", pc::Access::Write, h), 0);
  dos.forceDuplicate(h, pc::DosFiles::kStdOut);
  dos.close(h);
  dos.write(pc::DosFiles::kStdOut, "back", 4, n);
  EXPECT_EQ(screen, "con back");
  EXPECT_EQ(dir.read("out.txt"), "file");
  EXPECT_FALSE(dir.exists("NUL"));
}

// A name in the folder that is a link to a file elsewhere: nothing that would write, change or
// delete it gets through, so the file outside stays as it was; reading through it is harmless,
// also through a handle opened for reading and writing.
TEST(DosFiles, LinkedNamesAreNeverWrittenChangedOrDeleted) {
  TempDir dir, outside;
  outside.write("target", "theirs");
  ASSERT_EQ(symlink(outside.file("target").c_str(), dir.file("sym.dat").c_str()), 0);
  ASSERT_EQ(symlink(outside.file("absent").c_str(), dir.file("dangling.dat").c_str()), 0);
  ASSERT_EQ(link(outside.file("target").c_str(), dir.file("hard.dat").c_str()), 0);
  pc::DosFiles dos(dir.path());
  uint16_t h = 0;
  for (const char* name : {"sym.dat", "SYM.DAT", "dangling.dat", "hard.dat"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(dos.create(name, pc::attr::kNormal, h), pc::dos::kAccessDenied);
    EXPECT_EQ(dos.open(name, pc::Access::Write, h), pc::dos::kAccessDenied);
    // Opened for reading and writing, as the program opens the files it only reads: the reads
    // go through, a write or a truncation through the handle is refused.
    if (std::string(name) == "dangling.dat") {
      EXPECT_EQ(dos.open(name, pc::Access::ReadWrite, h), pc::dos::kAccessDenied);
    } else {
      ASSERT_EQ(dos.open(name, pc::Access::ReadWrite, h), 0);
      uint16_t n = 0;
      EXPECT_EQ(dos.write(h, "mine", 4, n), pc::dos::kAccessDenied);
      EXPECT_EQ(dos.write(h, "", 0, n), pc::dos::kAccessDenied);
      EXPECT_EQ(ReadAll(dos, h), "theirs");
      dos.close(h);
    }
    EXPECT_NE(dos.setAttributes(name, pc::attr::kReadOnly), 0);
    EXPECT_NE(dos.remove(name), 0);
  }
  EXPECT_EQ(outside.read("target"), "theirs");
  EXPECT_FALSE(outside.exists("absent"));
  struct stat st {};
  ASSERT_EQ(stat(outside.file("target").c_str(), &st), 0);
  EXPECT_NE(st.st_mode & S_IWUSR, 0u);
  EXPECT_EQ(lstat(dir.file("sym.dat").c_str(), &st), 0);
  EXPECT_EQ(lstat(dir.file("hard.dat").c_str(), &st), 0);
  ASSERT_EQ(dos.open("sym.dat", pc::Access::Read, h), 0);
  EXPECT_EQ(ReadAll(dos, h), "theirs");
  dos.close(h);
  // A file of the folder's own is created, replaced and deleted as before.
  ASSERT_EQ(dos.create("own.dat", pc::attr::kNormal, h), 0);
  dos.close(h);
  EXPECT_EQ(dos.remove("own.dat"), 0);
}

// Find first with every attribute sees a directory, as DOS does; one that asks for files only
// does not. Opening the directory is then refused.
TEST(DosFiles, FindFirstSeesDirectoriesWhenAskedTo) {
  TempDir dir;
  mkdir(dir.file("Folder.Dat").c_str(), 0755);
  pc::DosFiles dos(dir.path());
  std::string found;
  EXPECT_EQ(dos.findFirst("FOLDER.DAT", nullptr, pc::attr::kAny, &found), 0);
  EXPECT_EQ(found, "Folder.Dat");
  EXPECT_NE(dos.findFirst("folder.dat", nullptr, pc::attr::kAny & ~pc::attr::kDirectory), 0);
  uint16_t h = 0;
  EXPECT_EQ(dos.open("folder.dat", pc::Access::ReadWrite, h), pc::dos::kAccessDenied);
}
