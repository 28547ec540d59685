// The data file's cipher, its block loop with the spinner and the pause, and the build mode.
#include "magazine/shell/scrambler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "magazine/issue/issue_settings.h"
#include "magazine/screen/console.h"
#include "magazine/shell/upper_case.h"
#include "pc/machine.h"
#include "runtime/run_error.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

// The standard fixes mt19937's sequence, so a seed gives the same bytes on every platform and a
// failing length can be repeated.
std::string RandomBytes(size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::string s(n, '\0');
  for (auto& c : s) c = static_cast<char>(gen() & 0xFF);
  return s;
}

// Lets every delay pass at once and notes its length and the spinner character just drawn.
class DelayRecorder : public pc::FrontEnd {
 public:
  // A wait for a key closes the machine instead of hanging the test, since no key will come. The
  // other waits end by moving the clock to their deadline.
  void pump(pc::Board& m, pc::WaitKind why, uint64_t deadlineUs) override {
    if (why == pc::WaitKind::Key) {
      m.requestClose();
      return;
    }
    if (why == pc::WaitKind::Delay) {
      // Must be taken before sleepUntil, after which nothing would be left of the delay.
      // Microseconds become milliseconds: 100000 gives 100.
      delaysMs.push_back((deadlineUs - m.nowUs()) / 1000);
      // The spinner's position counts from 1, the video memory from 0.
      spinner.push_back(m.video.charAt(SpinnerColumn - 1, SpinnerRow - 1));
    }
    m.clock.sleepUntil(deadlineUs);
  }
  std::vector<uint64_t> delaysMs;
  std::vector<uint8_t> spinner;
};

class ScramblerTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    machine->dos.setDirectory(dir.path());
    machine->setFrontEnd(&recorder);
  }
  // The recorder is destroyed before the base class's members, so the machine has to let go of it
  // here.
  void TearDown() override { machine->setFrontEnd(nullptr); }

  // Runs the data file step with `parameter`; the exit code when it ended the program, else -1.
  int Prepare(const std::string& parameter) {
    // A halt carries its exit code, whether the build mode ended normally with 0 or a run-time
    // error stopped the program. An ordinary return gives -1, which keeps it apart from exit code
    // 0.
    try {
      PrepareDataFileWith(parameter);
    } catch (const ProgramHalt& halt) {
      return halt.code;
    }
    return -1;
  }

  TempDir dir;
  DelayRecorder recorder;
};

TEST(CipherBlock, EachByteIsShiftedByItsPositionThenMixedWithTheKey) {
  const std::string key = "ABCDEFGH";
  std::vector<uint8_t> source(300), target(300);
  for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<uint8_t>(i * 7 + 3);
  EncodeBlock(key, 300, source.data(), target.data());
  for (size_t p = 0; p < source.size(); ++p) {
    // Offset 0: source 3, plus 1 is 4, XOR 'A' (0x41) gives 0x45. The sum wraps at 256, so offset
    // 255 adds 256, which is nothing, and offset 256 adds 1 again; 300 bytes go past that point.
    uint8_t expected = static_cast<uint8_t>((source[p] + p + 1) ^ key[p % 8]);
    ASSERT_EQ(target[p], expected) << "offset " << p;
  }
}

TEST(CipherBlock, DecodingUndoesEncodingForEveryLengthAlsoInPlace) {
  const std::string key(ScrambleKey());
  // Takes each length from 0 to 600, then steps of 509 up to 7726, so that lengths with every
  // remainder by 8 and both sides of 256 are covered.
  for (int n = 0; n <= 8192; n += (n < 600 ? 1 : 509)) {
    std::string plain = RandomBytes(static_cast<size_t>(n), static_cast<unsigned>(n));
    std::vector<uint8_t> coded(plain.begin(), plain.end());
    std::vector<uint8_t> apart(plain.size());
    EncodeBlock(key, static_cast<int16_t>(n), coded.data(), apart.data());
    // The separate target has to be filled first, because this call overwrites the source.
    EncodeBlock(key, static_cast<int16_t>(n), coded.data(), coded.data());
    ASSERT_EQ(coded, apart) << "length " << n;
    DecodeBlock(key, static_cast<int16_t>(n), coded.data(), coded.data());
    ASSERT_EQ(std::string(coded.begin(), coded.end()), plain) << "length " << n;
  }
}

TEST(CipherBlock, ANegativeOrZeroCountTouchesNothing) {
  uint8_t buffer[4] = {1, 2, 3, 4};
  // The count is a signed 16-bit number; a negative one must not turn into a large unsigned
  // length.
  for (int16_t count : {int16_t{0}, int16_t{-1}, int16_t{-32768}}) {
    EncodeBlock(ScrambleKey(), count, buffer, buffer);
    DecodeBlock(ScrambleKey(), count, buffer, buffer);
  }
  EXPECT_EQ(buffer[0], 1);
  EXPECT_EQ(buffer[3], 4);
}

TEST(UpperCasing, OnlyTheLettersAToZChange) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"", ""},
      {"abcxyz", "ABCXYZ"},
      {"`{@[", "`{@["},                  // the neighbours of the two alphabets
      {"\x84\x94\x81", "\x84\x94\x81"},  // CP437 a, o, u with umlaut stay
      {"/brw7qex2!", "/BRW7QEX2!"},
  };
  for (const auto& c : cases) EXPECT_EQ(UpperCase(c.in), c.out) << c.in;
  // The result holds at most 255 characters; the rest is dropped without an error.
  EXPECT_EQ(UpperCase(std::string(300, 'a')), std::string(255, 'A'));
}

TEST_F(ScramblerTest, BuildAndDecipherGiveTheFileBackForEveryLength) {
  // The lengths lie around the key length (8), the wrap of the position (256) and the block size
  // (8192). 20001 makes two full blocks and one of 3617 bytes.
  for (size_t n : {0u, 1u, 7u, 8u, 255u, 256u, 257u, 8191u, 8192u, 8193u, 16384u, 20001u}) {
    const std::string plain = RandomBytes(n, static_cast<unsigned>(n) + 1);
    dir.write("VELKTEMP.DAT", plain);
    // These 14 bytes are longer than the shortest plain files, so the size check below also shows
    // that the old content was cut off and not just overwritten at its start.
    dir.write("VELK-TWO.DAT", "an older issue");
    recorder.delaysMs.clear();
    ASSERT_EQ(Prepare(std::string(BuildSwitch())), 0) << n;
    const std::string coded = dir.read("VELK-TWO.DAT");
    ASSERT_EQ(coded.size(), n);
    // Blocks are multiples of 256 and of the key, so every byte follows one rule.
    const std::string_view key = ScrambleKey();
    for (size_t p = 0; p < n; ++p) {
      uint8_t expected = static_cast<uint8_t>((static_cast<uint8_t>(plain[p]) + p + 1) ^
                                              static_cast<uint8_t>(key[p % 8]));
      ASSERT_EQ(static_cast<uint8_t>(coded[p]), expected) << "length " << n << " offset " << p;
    }
    // Rounded up: 0 bytes make no block, 8192 make one, 8193 make two. Each block brings one
    // pause.
    const size_t blocks = (n + 8191) / 8192;
    EXPECT_EQ(recorder.delaysMs.size(), blocks) << n;

    recorder.delaysMs.clear();
    // The way back: without the switch the step deciphers VELK-TWO.DAT into ~TEMP.DA~ and returns.
    ASSERT_EQ(Prepare(""), -1);
    EXPECT_EQ(dir.read("~TEMP.DA~"), plain) << n;
    EXPECT_EQ(recorder.delaysMs.size(), blocks) << n;
    EXPECT_EQ(machine->dos.openCount(), 0);
  }
}

TEST_F(ScramblerTest, TwoBlocksCostTwoSpinnerStepsAndTwoPauses) {
  // One full block and a second of a single byte.
  dir.write("VELK-TWO.DAT", RandomBytes(8193, 5));
  MoveCursor(30, 6);
  uint64_t start = machine->nowUs();
  ASSERT_EQ(Prepare(""), -1);
  EXPECT_EQ(recorder.delaysMs, (std::vector<uint64_t>{100, 100}));
  EXPECT_EQ(recorder.spinner, (std::vector<uint8_t>{0xC4, '/'}));
  // Two pauses of 100 ms are all the time that passes on the machine's clock; the file work adds
  // none.
  EXPECT_EQ(machine->nowUs() - start, 200000u);
  // The spinner stands where the cursor was, dark grey on black; the cursor is left behind it.
  EXPECT_EQ(Row(6)[29], '/');
  EXPECT_EQ(Attr(30, 6), 0x08);
  EXPECT_EQ(CursorColumn(), 31);
  EXPECT_EQ(CursorRow(), 6);
  // The second block's single byte is transformed with position 1 and the key's first byte.
  const std::string coded = dir.read("VELK-TWO.DAT");
  const std::string plain = dir.read("~TEMP.DA~");
  // Decoding undoes the two steps in reverse order, XOR first and then the subtraction.
  EXPECT_EQ(static_cast<uint8_t>(plain[8192]),
            static_cast<uint8_t>(
                (static_cast<uint8_t>(coded[8192]) ^ static_cast<uint8_t>(ScrambleKey()[0])) - 1));
}

TEST_F(ScramblerTest, AnEmptySourceGivesAnEmptyTargetWithoutSpinnerOrPause) {
  dir.write("VELK-TWO.DAT", "");
  MoveCursor(10, 3);
  ASSERT_EQ(Prepare(""), -1);
  EXPECT_EQ(dir.read("~TEMP.DA~"), "");
  EXPECT_TRUE(recorder.delaysMs.empty());
  EXPECT_EQ(Row(3)[9], ' ');
}

TEST_F(ScramblerTest, TheSpinnerRunsThroughItsFourCharactersAndStartsAgain) {
  // The spinner's state is global. It is set by hand here because StepSpinner is called without
  // the block loop that would place it.
  SpinnerColumn = 5;
  SpinnerRow = 2;
  SpinnerPhase = 1;
  // Six steps for four characters, so the last two show the return to the start.
  const uint8_t expected[] = {0xC4, '/', 0xB3, '\\', 0xC4, '/'};
  for (uint8_t ch : expected) {
    StepSpinner();
    EXPECT_EQ(static_cast<uint8_t>(Row(2)[4]), ch);
    // The cursor ends one column right of the spinner after each step and does not wander along
    // the row.
    EXPECT_EQ(CursorColumn(), 6);
  }
}

TEST_F(ScramblerTest, TheSwitchIgnoresTheCaseOfAToZAndNothingElse) {
  const std::string sw(BuildSwitch());
  std::string lower = sw;
  // Changes A to Z by arithmetic, so the expected case rule does not depend on the locale.
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  std::string mixed = sw;
  // Lowers every second character, starting with the first.
  for (size_t i = 0; i < mixed.size(); i += 2) mixed[i] = lower[i];
  // The whole parameter has to match: a blank at either end, a doubled switch, a missing first
  // character or an extra one in front all give an ordinary run.
  struct Case {
    std::string parameter;
    bool builds;
  } cases[] = {
      {sw, true},       {lower, true},         {mixed, true},
      {"", false},      {" " + sw, false},     {sw + " ", false},
      {sw + sw, false}, {sw.substr(1), false}, {"x" + sw, false},
  };
  for (const auto& c : cases) {
    dir.write("VELKTEMP.DAT", "plain");
    dir.write("VELK-TWO.DAT", "older");
    // Removes what an earlier case left, so that the file's presence shows which way this case
    // went.
    std::filesystem::remove(dir.file("~TEMP.DA~"));
    int code = Prepare(c.parameter);
    if (c.builds) {
      EXPECT_EQ(code, 0) << c.parameter;
      EXPECT_EQ(dir.read("VELK-TWO.DAT").size(), 5u) << c.parameter;
      EXPECT_FALSE(dir.exists("~TEMP.DA~")) << c.parameter;
    } else {
      EXPECT_EQ(code, -1) << c.parameter;
      EXPECT_EQ(dir.read("VELK-TWO.DAT"), "older") << c.parameter;
      EXPECT_TRUE(dir.exists("~TEMP.DA~")) << c.parameter;
    }
  }
}

TEST_F(ScramblerTest, TheBuildModeEndsItsLineAndTheProgram) {
  dir.write("VELKTEMP.DAT", "plain");
  dir.write("VELK-TWO.DAT", "older");
  MoveCursor(40, 4);
  ASSERT_EQ(Prepare(std::string(BuildSwitch())), 0);
  // No error address means the program ended by itself; a run-time error sets one, as the failure
  // test checks.
  EXPECT_EQ(ErrorAddr.segment, 0);
  // The cursor goes from row 4 to the start of row 5, so later output begins on a fresh line.
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 5);
  EXPECT_EQ(machine->dos.openCount(), 0);
}

TEST_F(ScramblerTest, FileFailuresAreRunTimeErrorsWithTheirDosCodes) {
  // Code 2 is DOS's "file not found", 5 its "access denied". The read-only case deciphers, which
  // only reads the data file, and still fails with 5.
  struct Case {
    const char* what;
    bool build;
    void (*arrange)(const TempDir&);
    int code;
  } cases[] = {
      {"build without its plain file", true,
       [](const TempDir& d) { d.write("VELK-TWO.DAT", "older"); }, 2},
      {"read-only data file", false,
       [](const TempDir& d) {
         d.write("VELK-TWO.DAT", "x");
         std::filesystem::permissions(
             d.file("VELK-TWO.DAT"),
             std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
       },
       5},
      {"data file that is a folder", false,
       [](const TempDir& d) { std::filesystem::create_directory(d.file("VELK-TWO.DAT")); }, 5},
  };
  for (const auto& c : cases) {
    // A folder of its own for each case keeps one case's files and permissions out of the next.
    TempDir fresh;
    machine->dos.setDirectory(fresh.path());
    c.arrange(fresh);
    // Cleared so that a non-zero segment can only come from this case.
    ErrorAddr = {};
    EXPECT_EQ(Prepare(c.build ? std::string(BuildSwitch()) : ""), c.code) << c.what;
    EXPECT_NE(ErrorAddr.segment, 0) << c.what;
    // The error may have ended the step with files open; their handles must not reach the next
    // case or outlive the folder.
    machine->dos.closeAll();
  }
}

}  // namespace
