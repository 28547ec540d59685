// The article store: finding a data segment in the working file and loading its lines.
#include "magazine/articles/article_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "magazine/screen/console.h"
#include "pc/machine.h"
#include "runtime/run_error.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

// Lets delays pass at once, keeping the screen as it stood when each began.
class ScreenAtDelays : public pc::FrontEnd {
 public:
  // A wait for a key asks the machine to close, since no key will ever come and the test would
  // hang. Every other wait moves the clock straight to its deadline.
  void pump(pc::Board& m, pc::WaitKind why, uint64_t deadlineUs) override {
    if (why == pc::WaitKind::Key) {
      m.requestClose();
      return;
    }
    // A delay is told by the time it starts, so a second pump at the same moment adds no second
    // entry. Length and screen are noted before the clock moves: a deadline 3,000,000 microseconds
    // ahead is kept as 3000.
    if (why == pc::WaitKind::Delay && m.nowUs() != lastDelayStart_) {
      lastDelayStart_ = m.nowUs();
      delaysMs.push_back((deadlineUs - m.nowUs()) / 1000);
      screens.emplace_back(m.video.page(), m.video.page() + pc::kPageBytes);
    }
    m.clock.sleepUntil(deadlineUs);
  }
  std::vector<uint64_t> delaysMs;
  std::vector<std::string> screens;

 private:
  // No real start time equals this, so a delay that begins at time 0 is noted too.
  uint64_t lastDelayStart_ = UINT64_MAX;
};

class ArticleStoreTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    machine->dos.setDirectory(dir.path());
    machine->setFrontEnd(&delays);
    BlankLineBuffer();
  }
  // The front end is a member of the test object, so the machine must let go of it before it is
  // destroyed.
  void TearDown() override { machine->setFrontEnd(nullptr); }

  enum class Outcome { Loaded, SegmentMissing, BadNumber };
  // Loads `segment`; how it ended, with the count in `count` when it loaded.
  Outcome Load(const std::string& segment, int16_t& count) {
    // The loader ends the program by throwing ProgramHalt. Code 106, the run-time library's
    // invalid number, with an error address set is a run-time error; any other halt has to carry
    // code 0. A missing working file therefore also counts as SegmentMissing. After a halt `count`
    // keeps the caller's value.
    try {
      count = LoadDataSegment(segment);
      return Outcome::Loaded;
    } catch (const ProgramHalt& halt) {
      if (halt.code == 106 && ErrorAddr.segment != 0) return Outcome::BadNumber;
      EXPECT_EQ(halt.code, 0);
      return Outcome::SegmentMissing;
    }
  }

  TempDir dir;
  ScreenAtDelays delays;
};

// The unpacker's part of a working file: binary bytes with a Ctrl-Z and a text that looks like
// a segment after it.
const std::string Tail = std::string("MZ\x90\x00\r\n", 6) + "\x1A" + "\r\nHIDDEN.ART\r\n1\r\nX\r\n";

// When `found` is false the count and the lines are not compared.
struct StoreCase {
  const char* what;
  std::string file;
  std::string segment;
  bool found;
  int16_t count;
  std::vector<std::string> lines;  // the buffer's first lines; the one after them is blank
};

// The cases pin down a search that goes line by line and does not use the counts to step over
// segments. With B.REV inside A.ART's two lines, the first B.REV is taken as the marker, the 1
// after it as the count and the second B.REV as the one line loaded; "real" is not reached. A
// count is likewise not held to its segment: 4 after A.ART loads a, B.ART, 1 and b.
const StoreCase StoreCases[] = {
    {"a plain segment",
     "ANSITUT.ART\r\n3\r\nOne\r\nTwo\r\nThree\r\n" + Tail,
     "ANSITUT.ART",
     true,
     3,
     {"One", "Two", "Three"}},
    {"the second of two segments",
     "A.ART\r\n1\r\nfirst\r\nB.INT\r\n2\r\nsecond\r\nthird\r\n" + Tail,
     "B.INT",
     true,
     2,
     {"second", "third"}},
    {"lines before the first segment are skipped",
     "junk\r\n\r\nA.ART\r\n1\r\nx\r\n" + Tail,
     "A.ART",
     true,
     1,
     {"x"}},
    {"a marker with a trailing space does not match",
     "A.ART \r\n1\r\nx\r\n" + Tail,
     "A.ART",
     false,
     0,
     {}},
    {"a marker in other letter case does not match",
     "a.art\r\n1\r\nx\r\n" + Tail,
     "A.ART",
     false,
     0,
     {}},
    {"a count on the marker's line does not match",
     "A.ART 1\r\nx\r\n" + Tail,
     "A.ART",
     false,
     0,
     {}},
    {"a line of an earlier segment that equals the name is taken as the marker",
     "A.ART\r\n2\r\nB.REV\r\n1\r\nB.REV\r\n1\r\nreal\r\n" + Tail,
     "B.REV",
     true,
     1,
     {"B.REV"}},
    {"a marker on the file's last line is not found",
     "x\r\nLAST.ART\r\n",
     "LAST.ART",
     false,
     0,
     {}},
    {"a marker on the last line without a line end is not found",
     "x\r\nLAST.ART",
     "LAST.ART",
     false,
     0,
     {}},
    {"the search stops at the tail's Ctrl-Z",
     "A.ART\r\n1\r\nx\r\n" + Tail,
     "HIDDEN.ART",
     false,
     0,
     {}},
    {"a count of 0 gives no lines", "A.ART\r\n0\r\nnot read\r\n" + Tail, "A.ART", true, 0, {}},
    {"a negative count reads nothing", "A.ART\r\n-4\r\nnot read\r\n" + Tail, "A.ART", true, -4, {}},
    {"a count beyond the segment takes in what follows",
     "A.ART\r\n4\r\na\r\nB.ART\r\n1\r\nb\r\n" + Tail,
     "A.ART",
     true,
     4,
     {"a", "B.ART", "1", "b"}},
    {"lines past the end of the file come out empty",
     "A.ART\r\n4\r\na\r\nb\r\n",
     "A.ART",
     true,
     4,
     {"a", "b", "", ""}},
    {"Ctrl-Z ends the text inside a segment",
     "A.ART\r\n3\r\na\r\nb\x1A"
     "c\r\nd\r\n",
     "A.ART",
     true,
     3,
     {"a", "b", ""}},
    {"a lone CR ends a line, a lone LF belongs to it",
     "A.ART\r2\ra\nb\rc\r\n",
     "A.ART",
     true,
     2,
     {"a\nb", "c"}},
    {"spaces, tabs and empty lines before the count are skipped, the rest of its line too",
     "A.ART\r\n\r\n \t 2 lines follow\r\na\r\nb\r\n" + Tail,
     "A.ART",
     true,
     2,
     {"a", "b"}},
    {"a count with a sign", "A.ART\r\n+2\r\na\r\nb\r\n" + Tail, "A.ART", true, 2, {"a", "b"}},
    {"no count before the end of the file is 0", "A.ART\r\n   ", "A.ART", true, 0, {}},
    {"a line of 200 characters keeps its first 125",
     "A.ART\r\n2\r\n" + std::string(125, 'k') + std::string(75, 'x') + "\r\nnext\r\n" + Tail,
     "A.ART",
     true,
     2,
     {std::string(125, 'k'), "next"}},
    {"escape sequences and CP437 bytes reach the buffer unchanged",
     "A.ART\r\n1\r\n\x1B[1;33m\xC9\xCD\xBB\r\n" + Tail,
     "A.ART",
     true,
     1,
     {"\x1B[1;33m\xC9\xCD\xBB"}},
    {"only the first 255 characters of a marker line count",
     std::string(255, 'N') + "extra\r\n1\r\nlong\r\n" + Tail,
     std::string(255, 'N'),
     true,
     1,
     {"long"}},
};

TEST_F(ArticleStoreTest, FindsAndLoadsSegmentsAsTheWorkingFileLaysThemOut) {
  for (const auto& c : StoreCases) {
    SCOPED_TRACE(c.what);
    dir.write("~TEMP.DA~", c.file);
    // The buffer outlives each load, so lines of the case before would otherwise still stand in it
    // and spoil the check for a blank line below.
    BlankLineBuffer();
    // A value no case expects, so a count that was never set shows up.
    int16_t count = 99;
    Outcome outcome = Load(c.segment, count);
    if (!c.found) {
      EXPECT_EQ(outcome, Outcome::SegmentMissing);
      continue;
    }
    ASSERT_EQ(outcome, Outcome::Loaded);
    EXPECT_EQ(count, c.count);
    for (size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(LineBuffer[i], c.lines[i]) << i + 1;
    // A blanked line is a single space, not an empty string. Finding one here shows that nothing
    // was stored past the expected lines, also when the count is 0 or -4.
    EXPECT_EQ(LineBuffer[c.lines.size()], " ");
    // The working file must be closed again after a load, or handles would pile up from one
    // article to the next.
    EXPECT_EQ(machine->dos.openCount(), 0);
  }
}

TEST_F(ArticleStoreTest, ACountThatIsNotANumberIsARunTimeError) {
  // 40000 and -40000 are whole numbers but lie outside the 16-bit range of -32768 to 32767. "2x"
  // fails where "2 lines follow" passes, because no space ends the number.
  for (std::string count : {"2x", "x", "$10", "40000", "-40000", "1.5", "--1"}) {
    dir.write("~TEMP.DA~", "A.ART\r\n" + count + "\r\nline\r\n" + Tail);
    // Cleared for each count, as an address left by the one before would make a plain halt look
    // like a run-time error.
    ErrorAddr = {};
    int16_t n = 0;
    EXPECT_EQ(Load("A.ART", n), Outcome::BadNumber) << count;
  }
}

TEST_F(ArticleStoreTest, ACountAboveTheBufferKeepsTheFirst500Lines) {
  std::string file = "BIG.ART\r\n502\r\n";
  for (int i = 1; i <= 502; ++i) file += "line " + std::to_string(i) + "\r\n";
  file += "NEXT.ART\r\n1\r\nafter\r\n" + Tail;
  dir.write("~TEMP.DA~", file);
  int16_t n = 0;
  ASSERT_EQ(Load("BIG.ART", n), Outcome::Loaded);
  EXPECT_EQ(n, 500);
  EXPECT_EQ(LineBuffer[0], "line 1");
  EXPECT_EQ(LineBuffer[499], "line 500");
  ASSERT_EQ(Load("NEXT.ART", n), Outcome::Loaded);
  EXPECT_EQ(LineBuffer[0], "after");
}

TEST_F(ArticleStoreTest, AMissingSegmentShowsItsMessageForThreeSecondsThenEnds) {
  dir.write("~TEMP.DA~", "A.ART\r\n1\r\nx\r\n" + Tail);
  // Yellow on blue is set first, so the message's 0x0C, light red on black, can come from the
  // loader alone.
  SetForeground(14);
  SetBackground(1);
  int16_t n = 0;
  ASSERT_EQ(Load("NONE.ART", n), Outcome::SegmentMissing);
  // Has to hold before screens[0] is read. That screen is the one seen during the delay; the live
  // page has been cleared again by the time Load returns.
  ASSERT_EQ(delays.delaysMs, (std::vector<uint64_t>{3000}));
  const std::string& shown = delays.screens[0];
  const std::string text = "Data Segment not found!";
  // Each cell is two bytes, the character at 2i and its attribute at 2i + 1; offset 2 * 80 is thus
  // the first cell of the second row.
  for (size_t i = 0; i < text.size(); ++i) {
    EXPECT_EQ(shown[2 * i], text[i]);
    EXPECT_EQ(static_cast<uint8_t>(shown[2 * i + 1]), 0x0C);
  }
  EXPECT_EQ(shown[2 * text.size()], ' ');
  EXPECT_EQ(shown[2 * 80], ' ');  // the rest of the screen was cleared
  // Then the screen is set to text mode 3 again.
  EXPECT_EQ(machine->video.mode, 3);
  EXPECT_EQ(Row(1), std::string(80, ' '));
  EXPECT_EQ(ErrorAddr.segment, 0);
}

TEST_F(ArticleStoreTest, AMissingWorkingFileSaysSoAtTheCursorAndEnds) {
  // Columns count from 1, so the text at column 5 starts at index 4 of the row, and its 25
  // characters end at column 29.
  MoveCursor(5, 7);
  SetBackground(2);
  int16_t n = 0;
  ASSERT_EQ(Load("A.ART", n), Outcome::SegmentMissing);
  EXPECT_TRUE(delays.delaysMs.empty());
  EXPECT_EQ(Row(7).substr(4, 25), "Data not found: ~TEMP.DA~");
  // The columns where the colour changes, and the last one: D in light red, the words up to column
  // 18 in red, colon and space in dark grey, then the file name in light red. All have a black
  // background, although green was set before.
  const struct {
    int column;
    uint8_t attr;
  } pieces[] = {{5, 0x0C}, {6, 0x04}, {18, 0x04}, {19, 0x08}, {20, 0x08}, {21, 0x0C}, {29, 0x0C}};
  for (const auto& p : pieces) EXPECT_EQ(Attr(p.column, 7), p.attr) << p.column;
  // The colour is put back to light grey on black before the program ends.
  EXPECT_EQ(TextAttribute(), 0x07);
  EXPECT_EQ(ErrorAddr.segment, 0);
}

TEST_F(ArticleStoreTest, EveryOpeningReadsTheFileAgainFromItsStart) {
  dir.write("~TEMP.DA~", "A.ART\r\n1\r\nfirst\r\n" + Tail);
  int16_t n = 0;
  ASSERT_EQ(Load("A.ART", n), Outcome::Loaded);
  // The same name with other contents: a loader that kept the file open or remembered its lines
  // would still give "first".
  dir.write("~TEMP.DA~", "A.ART\r\n1\r\nchanged\r\n" + Tail);
  ASSERT_EQ(Load("A.ART", n), Outcome::Loaded);
  EXPECT_EQ(LineBuffer[0], "changed");
}

}  // namespace
