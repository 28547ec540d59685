/*
 * Runs the PC's command interpreter inside a machine on a virtual clock and checks what it starts,
 * refuses and says. Each run goes through machine.exec, whose result tells whether the interpreter
 * itself was loaded; what became of the program shows in interpreter.started, in standard output
 * and in machine.hostNotes. SetUp sends handle 1 to out.txt and Said gives it back to the console,
 * so a test that reads the output and then wants more of it has to call SetUp in between.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstring>

#include "companions/runtimes.h"
#include "pc/dos/command_interpreter.h"
#include "pc/machine.h"
#include "tests/companions/companion_files.h"

namespace {
struct Interpreter : ::testing::Test {
  // Declared before the machine, which works in this folder: it has to exist first and go last.
  TempDir dir;
  pc::Machine machine{pc::ClockKind::Virtual, dir.path()};
  void SetUp() override {
    companions::InstallCompanionRuntimes(machine.interpreter);
    // The program's block shrunk, as it is around a run, leaves room for the interpreter.
    uint16_t largest = 0;
    ASSERT_EQ(machine.memory.resize(machine.memory.psp(), 0x1000, largest), 0);
    // Standard output into a file, to read what the interpreter says.
    uint16_t h = 0;
    ASSERT_EQ(machine.dos.create("out.txt", 0, h), 0);
    ASSERT_EQ(machine.dos.forceDuplicate(h, 1), 0);
    machine.dos.close(h);
  }
  std::string Said() {
    // Putting CON back on handle 1 closes the last handle to out.txt, so the text is complete on
    // the host before it is read.
    uint16_t h = 0;
    machine.dos.open("CON", pc::Access::Write, h);
    machine.dos.forceDuplicate(h, 1);
    machine.dos.close(h);
    return dir.read("out.txt");
  }
  // The result is 0 even when the interpreter refuses the program; 8 means there was no memory for
  // the interpreter itself.
  uint16_t Run(const std::string& tail) {
    return machine.exec(pc::CommandInterpreter::kPath, tail);
  }
};

// The string is taken by value, so the caller's good file stays whole; `at` has to lie inside it.
std::string WithByte(std::string s, size_t at, char value) {
  s[at] = value;
  return s;
}
}  // namespace

TEST_F(Interpreter, RefusesWhatIsNotACompanionProgramWithOneLine) {
  std::string good = FontProgramOf(0xAA);
  std::string unknownKind = Bytes(pc::BuildCompanionFile(99, {1, 2, 3}));
  struct Case {
    const char* what;
    const char* file;  // written as x.exe unless empty
    std::string bytes;
    const char* tail;
    const char* line;
  } cases[] = {
      {"missing", "", "", "/c nothere.exe", "Bad command or file name\r\n"},
      {"path", "x.exe", good, "/c ..\\x.exe", "Bad command or file name\r\n"},
      {"drive", "x.exe", good, "/c C:x.exe", "Bad command or file name\r\n"},
      {"machine code", "x.exe", "MZ\x90\0\3\0\0\0", "/c x.exe",
       "Cannot run x.exe: not a program this PC runs\r\n"},
      {"empty", "x.exe", "", "/c x", "Cannot run x.exe: not a program this PC runs\r\n"},
      {"checksum", "x.exe", WithByte(good, 100, 0x55), "/c x.exe", "Cannot run x.exe: damaged\r\n"},
      {"cut short", "x.exe", good.substr(0, good.size() - 1), "/c x.exe",
       "Cannot run x.exe: damaged\r\n"},
      {"version", "x.exe", WithByte(good, 5, 2), "/c x.exe", "Cannot run x.exe: damaged\r\n"},
      {"kind", "x.exe", unknownKind, "/c x.exe", "Cannot run x.exe: unknown kind of program\r\n"},
      {"no /c", "x.exe", good, "x.exe", "Only /c PROGRAM [ARGUMENTS] is taken here\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The framework has called SetUp once already, but Said gave handle 1 back to the console in
    // the case before, so each case needs out.txt made anew.
    SetUp();
    if (*c.file) dir.write(c.file, c.bytes);
    // The good file would fill the font with 0xAA, so glyphs that stay as they were show that no
    // part of a refused program took effect.
    pc::FontRam before = machine.font;
    EXPECT_EQ(Run(c.tail), 0);
    EXPECT_EQ(Said(), c.line);
    EXPECT_TRUE(machine.interpreter.started.empty());
    EXPECT_EQ(0, std::memcmp(before.glyphs, machine.font.glyphs, pc::kGlyphBytes));
  }
}

TEST_F(Interpreter, FindsTheProgramWithoutRegardToCaseOrItsExtension) {
  dir.write("FONT1.EXE", FontProgramOf(0x81));
  for (const char* tail : {"/c font1.exe", "/C font1", "  /c   Font1.Exe  extra words"}) {
    SCOPED_TRACE(tail);
    // Back to the built-in glyphs, or the second and third spellings would pass on what the first
    // one loaded.
    machine.font.loadBuiltin();
    Run(tail);
    EXPECT_EQ(machine.font.glyph('A')[3], 0x81);
  }
  EXPECT_EQ(Said(), "");
  EXPECT_EQ(machine.interpreter.started.size(), 3u);
}

TEST_F(Interpreter, NeedsMemoryForItselfAndTheProgram) {
  dir.write("font1.exe", FontProgramOf(0x81));
  // Nothing free above the program's block: the interpreter cannot even be loaded.
  uint16_t largest = 0;
  ASSERT_EQ(machine.memory.resize(machine.memory.psp(),
                                  pc::Memory::kTopSegment - machine.memory.psp(), largest),
            0);
  EXPECT_EQ(Run("/c font1.exe"), 8);
  EXPECT_TRUE(machine.interpreter.started.empty());
  // Room for the interpreter, not for the program.
  ASSERT_EQ(machine.memory.resize(machine.memory.psp(),
                                  pc::Memory::kTopSegment - 0x0200 - machine.memory.psp(), largest),
            0);
  // The resize left 0x0200 paragraphs, 8 KB. One of them holds the block's header, so 0x01FF can
  // be given out: enough for the interpreter, too little for the program after it.
  EXPECT_EQ(Run("/c font1.exe"), 0);
  EXPECT_EQ(Said(), "Program too big to fit in memory\r\n");
  // What the interpreter took is free again.
  EXPECT_EQ(machine.memory.largestFree(), 0x01FF);
}

TEST_F(Interpreter, OnlyItsOwnPathIsAProgramToLoad) {
  dir.write("font1.exe", FontProgramOf(0x81));
  // DOS error 11 is a bad format and 2 is a file not found: font1.exe is there but is not loaded
  // directly, and COMMAND.COM exists under one path only, in either case of letters.
  EXPECT_EQ(machine.exec("font1.exe", ""), 11);
  EXPECT_EQ(machine.exec("C:\\DOS\\COMMAND.COM", "/c font1.exe"), 2);
  EXPECT_EQ(machine.exec("z:\\command.com", "/c font1.exe"), 0);
  EXPECT_EQ(machine.interpreter.started, std::vector<std::string>{"font1.exe"});
  EXPECT_EQ(machine.environment.get("comspec"), pc::CommandInterpreter::kPath);
}

// What did not run is said outside the PC as well, where its line to NUL is lost: a damaged or
// cut data file's programs point at the data file; a program cut short by a write that stopped
// short (a full disk) does not, for the data file is whole.
TEST_F(Interpreter, SaysOutsideThePcWhyAProgramDidNotRun) {
  std::string archive = Bytes(pc::BuildCompanionFile(pc::kind::kUnpacker, {1, 2, 3, 4, 5}));
  struct Case {
    const char* what;
    std::string bytes;  // empty: written through DOS under a file size limit
    const char* note;
    bool freshCopy;
  } cases[] = {
      {"damaged archive", WithByte(archive, 17, 9),
       "x.exe: the archive is damaged, so nothing was unpacked", true},
      {"damaged program", WithByte(FontProgramOf(1), 100, 0x55),
       "x.exe: the program file is damaged, so it was not run", true},
      {"not a program", "MZ\x90\0\3\0\0\0", "x.exe: not a program this PC runs, so it was not run",
       true},
      {"written short", "", "x.exe: it was cut short as it was written, so it was not run", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    // A note left from an earlier case could satisfy the searches below.
    machine.hostNotes.clear();
    if (!c.bytes.empty()) {
      dir.write("x.exe", c.bytes);
    } else {
      std::string program = FontProgramOf(2);
      struct rlimit before {};
      getrlimit(RLIMIT_FSIZE, &before);
      // A write past the size limit raises SIGXFSZ, which by default ends the process; when it is
      // ignored the write only fails or comes back short.
      std::signal(SIGXFSZ, SIG_IGN);
      struct rlimit small = before;
      // Only the soft limit is lowered, since an ordinary process could not raise the hard one
      // again.
      small.rlim_cur = 1000;
      ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
      // Written through DOS and not with dir.write, so that the machine itself sees the write stop
      // short.
      uint16_t h = 0, n = 0;
      ASSERT_EQ(machine.dos.create("x.exe", 0, h), 0);
      machine.dos.write(h, program.data(), static_cast<uint16_t>(program.size()), n);
      machine.dos.close(h);
      setrlimit(RLIMIT_FSIZE, &before);
      std::signal(SIGXFSZ, SIG_DFL);
      ASSERT_LT(n, program.size());
    }
    EXPECT_EQ(Run("/c x.exe"), 0);
    EXPECT_TRUE(machine.interpreter.started.empty());
    std::string notes;
    for (const std::string& n : machine.hostNotes) notes += n + "\n";
    EXPECT_NE(notes.find(c.note), std::string::npos) << notes;
    EXPECT_EQ(notes.find("get a fresh copy") != std::string::npos, c.freshCopy) << notes;
  }
}
