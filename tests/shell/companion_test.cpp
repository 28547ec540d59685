/*
 * Runs command tails through RunCompanion on a simulated machine and checks the DOS status, the
 * programs started, the screen and the size of the program's memory block. The fixture puts
 * program files in its folder and registers a handler for each test kind; running a file of that
 * kind calls the handler, which prints or takes memory. The redirect tests share the global
 * OutputRedirected flag and DOS handle 1, so a successful RedirectOutput is paired with
 * RestoreOutput before the next check.
 */
#include "runtime/companion.h"

#include <gtest/gtest.h>

#include "magazine/shell/lifecycle.h"
#include "pc/machine.h"
#include "tests/companions/companion_files.h"
#include "tests/support/machine_fixture.h"

namespace {
constexpr uint8_t kTalker = 200;   // a test kind: writes its arguments to standard output
constexpr uint8_t kHoarder = 201;  // a test kind: leaves a memory block behind

// Some tests call SetUp again half-way to get a fresh machine, so everything a child needs is
// registered and written here and not once per test.
struct ChildRunner : MachineTest {
  TempDir& dir = folder;
  void SetUp() override {
    MachineTest::SetUp();
    machine->interpreter.registerKind(
        kTalker, [](pc::Machine& m, const pc::CompanionProgram&, const std::string& args) {
          pc::WriteStdOutLine(m.dos, args);
        });
    machine->interpreter.registerKind(
        kHoarder, [](pc::Machine& m, const pc::CompanionProgram&, const std::string&) {
          // Both results are dropped and nothing frees the block, so it outlives the child.
          uint16_t seg = 0, largest = 0;
          m.memory.allocate(0x10, seg, largest);
        });
    dir.write("talk.exe", Bytes(pc::BuildCompanionFile(kTalker, {})));
    dir.write("hoard.exe", Bytes(pc::BuildCompanionFile(kHoarder, {})));
    dir.write("font3.exe", FontProgramOf(0x3C));
  }
  std::string screen() {
    std::string s;
    for (int r = 0; r < pc::kRows; ++r)
      for (int c = 0; c < pc::kColumns; ++c) s += static_cast<char>(machine->video.charAt(c, r));
    return s;
  }
  // Counted in paragraphs of 16 bytes, for the block that starts at the program's PSP.
  uint16_t blockSize() { return machine->memory.blockParagraphs(machine->memory.psp()); }
  // Takes heap until only `left` bytes are free.
  void fillHeapTo(uint32_t left) {
    // `left` must not exceed the free heap. A failed ASSERT leaves only this helper; the calling
    // test goes on.
    uint32_t at = 0;
    ASSERT_TRUE(machine->memory.heapAllocate(machine->memory.heapFreeBytes() - left, at));
  }
};
}  // namespace

TEST_F(ChildRunner, TooLittleFreeHeapRunsNothing) {
  // The limit lies between 4095 and 4096 bytes: below it the status is 8, DOS's code for too
  // little memory. At exactly 4096 the check passes but nothing loads, and the status is still 0,
  // so only `runs` tells this case from a real run.
  struct Case {
    uint32_t left;
    uint16_t status;
    size_t runs;
  } cases[] = {
      {4095, 8, 0},
      {0, 8, 0},
      {100000, 0, 1},
      // Enough for the test, too little for the interpreter itself: DOS refuses to load it.
      {4096, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    // Each case needs an unfilled heap.
    SetUp();
    fillHeapTo(c.left);
    uint16_t before = blockSize();
    EXPECT_EQ(RunCompanion("/c talk.exe hello"), c.status);
    EXPECT_EQ(machine->interpreter.started.size(), c.runs);
    // The block must be back at its old size on every path, refused or run.
    EXPECT_EQ(blockSize(), before);
  }
}

TEST_F(ChildRunner, TheBlockShrinksForTheChildAndGrowsBackAfterIt) {
  uint16_t full = blockSize();
  uint32_t at = 0;
  // Raises the heap top, so the shrunk block has live heap data to keep.
  ASSERT_TRUE(machine->memory.heapAllocate(10000, at));
  uint16_t during = 0;
  // Replaces the fixture's handler for this kind. It runs inside RunCompanion, so capturing the
  // local by reference holds.
  machine->interpreter.registerKind(
      kTalker, [&](pc::Machine& m, const pc::CompanionProgram&, const std::string&) {
        during = m.memory.blockParagraphs(m.memory.psp());
      });
  // Rounding up keeps a partly used paragraph: a heap top of 0x12345 gives (0x12345 + 15) / 16 =
  // 0x1235.
  EXPECT_EQ(RunCompanion("/c talk.exe"), 0);
  // Shrunk to the first paragraph at or above the heap top, then back to the heap end.
  EXPECT_EQ(during, (machine->memory.heapTop() + 15) / 16 - machine->memory.psp());
  EXPECT_EQ(blockSize(), full);
  uint32_t more = 0;
  // The whole free heap can be handed out again, so the heap's limit came back along with the
  // block.
  EXPECT_TRUE(machine->memory.heapAllocate(machine->memory.heapFreeBytes(), more));
}

TEST_F(ChildRunner, RefusedShrinkOrRegrowGivesTheDosCode) {
  // With the arena destroyed the shrink itself fails with code 7, so the child is never started.
  machine->memory.destroyArena();
  EXPECT_EQ(RunCompanion("/c talk.exe hi"), 7);
  EXPECT_TRUE(machine->interpreter.started.empty());
  SetUp();
  // A child that leaves a block behind the program's: the regrow is refused.
  EXPECT_EQ(RunCompanion("/c hoard.exe"), 8);
  // The block stays below its full reach to the top segment, since the hoarded block is in the
  // way.
  EXPECT_LT(blockSize(), pc::Memory::kTopSegment - machine->memory.psp());
}

TEST_F(ChildRunner, WithoutAUsableInterpreterNothingHappensAndTheStatusIsZero) {
  for (const char* comspec : {"", "C:\\COMMAND.COM", "talk.exe"}) {
    SCOPED_TRACE(comspec);
    SetUp();
    machine->environment.set("COMSPEC", comspec);
    // The status cannot tell this from success; the started list and the screen can.
    EXPECT_EQ(RunCompanion("/c talk.exe hello"), 0);
    EXPECT_TRUE(machine->interpreter.started.empty());
    EXPECT_EQ(screen().find("hello"), std::string::npos);
  }
}

TEST_F(ChildRunner, OutputRedirectedToNulShowsNothingAndComesBackAfterRestore) {
  EXPECT_TRUE(RedirectOutput("NUL"));
  EXPECT_TRUE(OutputRedirected);
  RunCompanion("/c talk.exe hidden words");
  EXPECT_EQ(screen().find("hidden"), std::string::npos);
  RestoreOutput();
  EXPECT_FALSE(OutputRedirected);
  EXPECT_EQ(machine->dos.deviceOf(1), pc::DosFiles::Device::Con);
  RunCompanion("/c talk.exe shown words");
  EXPECT_NE(screen().find("shown words"), std::string::npos);
}

TEST_F(ChildRunner, RedirectToAFileAndTheWaysItFails) {
  EXPECT_TRUE(RedirectOutput("log.txt"));
  RunCompanion("/c talk.exe into the file");
  // Restoring comes before the read, so that the log is closed when its content is compared.
  RestoreOutput();
  EXPECT_EQ(dir.read("log.txt"), "into the file\r\n");
  // A name that cannot be created leaves everything as it was.
  EXPECT_FALSE(RedirectOutput("sub/out.txt"));
  EXPECT_FALSE(OutputRedirected);
  EXPECT_EQ(machine->dos.deviceOf(1), pc::DosFiles::Device::Con);
  // Names are cut to 79 characters.
  EXPECT_TRUE(RedirectOutput(std::string(79, 'a') + "bcd"));
  RestoreOutput();
  EXPECT_TRUE(dir.exists(std::string(79, 'a')));
}

TEST_F(ChildRunner, RestoreWithoutARedirectDoesNothing) {
  // Points handle 1 at a file without RedirectOutput, so the flag stays false and RestoreOutput
  // must not touch the handle. Closing `h` leaves the duplicate on handle 1 open.
  uint16_t h = 0;
  ASSERT_EQ(machine->dos.create("mine.txt", 0, h), 0);
  ASSERT_EQ(machine->dos.forceDuplicate(h, 1), 0);
  machine->dos.close(h);
  RestoreOutput();
  EXPECT_EQ(machine->dos.deviceOf(1), pc::DosFiles::Device::File);
}

TEST_F(ChildRunner, RunsAFontProgramByItsCommandTail) {
  EXPECT_EQ(RunCompanion("/c font3.exe"), 0);
  // 0x3C is the byte SetUp built into font3.exe; finding it in the glyph shows that the program
  // really loaded its font.
  EXPECT_EQ(machine->font.glyph('x')[7], 0x3C);
}
