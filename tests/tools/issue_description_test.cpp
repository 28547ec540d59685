// The issue's description: read strictly, every fault with its line and what to do, and written
// out as the catalogue the program holds.
#include "tools/content/issue_description.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string FixtureText() {
  std::ifstream in(std::string(VELK_SOURCE_DIR) + "/tests/fixtures/second_issue/issue.txt");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The text with the first `from` replaced, and the line it stands on.
std::string With(const std::string& from, const std::string& to, int& line) {
  // Works on a fresh copy of the fixture, so one case's edit does not reach the next.
  std::string text = FixtureText();
  size_t at = text.find(from);
  // A fatal ASSERT cannot be used in a function that returns a value, so a miss is recorded and
  // the code goes on: the guards below then leave the text unchanged and the line at 1.
  EXPECT_NE(at, std::string::npos) << from;
  line = 1;
  // Adds one for each newline before the match: a match on the third line has two before it,
  // giving 3. The count is made before the replacement, so it refers to the line where the edit
  // begins.
  for (size_t i = 0; i < at && at != std::string::npos; ++i) line += text[i] == '\n';
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

}  // namespace

TEST(IssueDescription, TheFixtureReadsCleanAndOpensItsSegmentsInMenuOrder) {
  content::Faults faults;
  content::Description d = content::ParseDescription(FixtureText(), "issue.txt", faults);
  // The message is evaluated only when the check fails, so at(0) is not reached on an empty list.
  EXPECT_TRUE(faults.empty()) << content::FaultLine(faults.at(0));
  std::vector<std::string> names = content::SegmentNames(d);
  ASSERT_EQ(names.size(), 20u);
  EXPECT_EQ(names.front(), "LINT1.INT");
  // The interviews fill places 0 to 4, so place 5 is the first segment of the section after them.
  EXPECT_EQ(names[5], "LPAC1.REV");
  EXPECT_EQ(names.back(), "LART8.ART");
}

TEST(IssueDescription, EveryFaultIsFoundWithItsLine) {
  // Each case makes one edit to the fixture. An empty `says` means the edited text must read with
  // no fault at all, warnings included. Several cases sit just past a limit: 72 letters and a
  // blank make a title of 73 characters, a number of 256 is one over 255 and must be told to cut
  // 1, and a description of 1025 is one over 1024. The UTF-8 pair accepts C3 A4 and refuses C3
  // followed by a plain m.
  struct Case {
    const char* from;
    std::string to;
    const char* says;
    bool sameLine = true;  // else the fault is reported elsewhere (its owner's line or none)
  } cases[] = {
      {"scramble-key \"Lamp4You\"", "scramble-key \"Lamp\"", "exactly 8"},
      {"build-switch \"/LIGHT\"", "build-switch \"/light\"", "write it in capitals"},
      {"build-switch \"/LIGHT\"", "build-switch \"/LI GHT\"", "one word"},
      {"  title \"Lamplight Notes \"", "  title \"Lamplight Notes \n", "is not closed"},
      {"  title \"Lamplight Notes \"", "  title Lamplight", "one text in double quotes"},
      {"section interviews", "section interview", "there is no section 'interview'"},
      {"  tag   \"-> Talks\"", "  tag   \"-> Talks\"\n  tag \"-> Again\"", "given twice", false},
      {"  opens tall1 rows 30", "  opens tall1", "a tall screen says its rows"},
      {"  opens tall1 rows 30", "  opens tall1 rows 30 shown 31", "'shown' is at most"},
      {"  opens tall1 rows 30", "  opens tall1 rows 12", "a number of rows from 26"},
      {"  opens request", "  opens request rows 30", "one 80x25 screen"},
      {"  opens LINT2.INT", "  opens LINT1.INT", "opened by another entry too"},
      {"  opens LINT2.INT", "  opens ../LINT2.INT", "cannot name a data segment"},
      {"  opens notes", "  opens notes\n  author \"Wick\"", "only an article's entry has", false},
      {"  tag   \"-> Lamp Intro\"", "  tag   \"Lamp Intro\"", "a tag begins with \"-> \""},
      {"  title \"Lamplight Talks \"", "  title \"" + std::string(72, 'x') + " \"",
       "the title has 73 characters"},
      {"  heading \"Lamp interviews 1\"", "  heading \"" + std::string(31, 'h') + "\"",
       "warning: the heading has 31 characters"},
      {"  heading \"Lamp interviews 1\"", "  heading \"Lamp \\\"quoted\\\" \\\\ 1\"", ""},
      {"entry\n  tag   \"-> inter 1\"", "tag \"-> stray\"\nentry\n  tag   \"-> inter 1\"",
       "given twice", false},
      // The issue's own texts, as a reader's desktop shows them.
      {"name \"Lamplight\"", "", "the issue's name is missing", false},
      {"name \"Lamplight\"", "name \"Lamp\tlight\"", "not UTF-8 text on one line"},
      {"name \"Lamplight\"", "name \"L\xC3\xA4mplight\"", ""},
      {"name \"Lamplight\"", "name \"L\xC3mplight\"", "not UTF-8 text on one line"},
      {"number \"1\"", "number \"" + std::string(256, '1') + "\"", "holds at most 255: cut 1"},
      {"number \"1\"", "description \"" + std::string(1025, 'd') + "\"", "at most 1024"},
      {"number \"1\"", "number \"1\"\ndate \"May 1996\"\norganisers \"Wick\"", ""},
      {"section interviews", "section interviews\nname \"Late\"", "belongs before the first",
       false},
      // The shape: 1 to 8 entries a section, screens and tall screens in the screen sections.
      {"entry\n  tag   \"-> intro 4\"", "entry\n  tag   \"-> intro 4\"", ""},
      {"  opens notes", "  opens greetings", ""},
      {"  opens request", "  opens members", ""},
      {"  opens request", "  opens koi rows 1000", ""},
      {"  opens notes", "  opens tall1 rows 30", ""},
      {"  opens tall1 rows 30", "  opens tall1 rows 1001", "a number of rows from 26 to 1000"},
      {"  opens notes", "  opens LINT9.INT", "'LINT9.INT' is none of them"},
      {"  opens notes", "  opens notes rows 30", "one 80x25 screen"},
      {"  opens request", "  opens status rows 30", "one of the program's stored screens"},
      {"  opens request", "  opens Koi rows 30", "cannot name a tall screen"},
      {"  opens request", "  opens tall1 rows 31", "is opened on line 188 with other rows"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    int line = 0;
    std::string text = With(c.from, c.to, line);
    content::Faults faults;
    content::Description d = content::ParseDescription(text, "issue.txt", faults);
    std::string all;
    bool found = false;
    for (const auto& f : faults) {
      std::string l = content::FaultLine(f);
      all += l + "\n";
      // One matching fault is enough, and others may accompany it. The line after the edit's first
      // line is accepted too, since a replacement can span more than one line or be reported just
      // below where it starts.
      if (*c.says && l.find(c.says) != std::string::npos &&
          (!c.sameLine || f.line == line || f.line == line + 1))
        found = true;
    }
    // The collected text is compared here instead of a count, so a failure shows the unexpected
    // faults themselves.
    if (*c.says)
      EXPECT_TRUE(found) << "line " << line << ":\n" << all;
    else
      EXPECT_EQ(all, "");
  }
}

namespace {
// A section of `count` entries in place of the interviews' five.
std::string WithInterviews(int count) {
  // Cuts from the interviews' heading up to the next section's, so the fixture must hold both, in
  // this order. A count of 0 leaves a section with its tag and title and no entries.
  std::string text = FixtureText();
  size_t from = text.find("section interviews"), to = text.find("section pack-reviews");
  std::string section = "section interviews\n  tag \"-> Talks\"\n  title \"Talks \"\n";
  for (int i = 1; i <= count; ++i) {
    std::string n = std::to_string(i);
    // The number goes into the segment name, T1.INT, T2.INT and so on, because a segment opened by
    // two entries is a fault of its own and would spoil the count of faults in the test below.
    section += "entry\n  tag \"-> t" + n + "\"\n  title \"Talk " + n + " \"\n  opens T" + n +
               ".INT\n  heading \"H\"\n  author \"A\"\n  location \"L\"\n";
  }
  return text.replace(from, to - from, section + "\n");
}
}  // namespace

// Checks the limits from both sides: 0 is too few, 1 and 8 are the ends of the range, and 9 is the
// first excess. The advice follows the surplus over eight, so 12 entries must say to drop 4.
TEST(IssueDescription, ASectionHoldsOneToEightEntries) {
  struct Case {
    int count;
    const char* says;  // the fault, or nothing
  } cases[] = {{0, "the interviews has no entries"},
               {1, ""},
               {3, ""},
               {8, ""},
               {9, "the interviews has 9 entries, and its menu shows 8, on rows 13 to 20: drop 1"},
               {12, "drop 4, from this one on"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    content::Faults faults;
    content::Description d =
        content::ParseDescription(WithInterviews(c.count), "issue.txt", faults);
    std::string all;
    for (const auto& f : faults) all += content::FaultLine(f) + "\n";
    if (!*c.says) {
      EXPECT_EQ(all, "");
      EXPECT_EQ(content::FindSection(d, "interviews")->entries.size(), size_t(c.count));
      continue;
    }
    // Exactly one fault is wanted even for 12 entries: the surplus is reported once as a whole,
    // not once for each extra entry. Stopping here also protects the faults[0] below.
    ASSERT_EQ(faults.size(), 1u) << all;
    EXPECT_NE(all.find(c.says), std::string::npos) << all;
    // The fault stands on the section's line, or on the first entry past the eighth.
    const auto& s = *content::FindSection(d, "interviews");
    // Index 8 is the ninth entry, so the parser has to keep the surplus entries in the section
    // instead of dropping them. The count is tested first because an empty section has no such
    // index.
    EXPECT_EQ(faults[0].line, c.count == 0 ? s.line : s.entries[8].line);
  }
}

// The expected list follows the order of the entries in the menus, not the names or the row
// numbers: tall2 comes before tall1 because its entry stands earlier. A name outside the tall1
// pattern, koi, takes its place among them in the same way.
TEST(IssueDescription, TheTallScreensAreTheOnesTheMenusOpen) {
  int line = 0;
  std::string text = With("  opens request", "  opens koi rows 40", line);
  // 13 is the length of the searched text, two blanks included, so the replacement takes out
  // exactly that and leaves the rest of the line. With rows 31 and shown 30, the list below must
  // carry 31, the full height.
  text.replace(text.find("  opens notes"), 13, "  opens tall2 rows 31 shown 30");
  content::Faults faults;
  content::Description d = content::ParseDescription(text, "issue.txt", faults);
  ASSERT_TRUE(faults.empty()) << content::FaultLine(faults.at(0));
  std::vector<std::string> names;
  for (const content::Entry* e : content::TallScreenEntries(d))
    names.push_back(e->opens.value + ":" + std::to_string(e->rows));
  EXPECT_EQ(names,
            (std::vector<std::string>{"tall2:31", "tall1:30", "tall3:27", "koi:40", "tall4:28"}));
}

// Covers both directions of exactness: escapes are resolved, while blanks inside the quotes are
// kept.
TEST(IssueDescription, EveryTextIsKeptExactly) {
  int line = 0;
  // Once the C++ escapes are taken off, the file holds \"hi\" and a doubled backslash; the parser
  // must turn these into plain quotes and a single backslash.
  std::string text =
      With("  heading \"Lamp interviews 1\"", "  heading \"Say \\\"hi\\\" \\\\ bye\"", line);
  content::Faults faults;
  content::Description d = content::ParseDescription(text, "issue.txt", faults);
  ASSERT_TRUE(faults.empty()) << content::FaultLine(faults.at(0));
  const content::Entry& first = content::FindSection(d, "interviews")->entries.at(0);
  EXPECT_EQ(first.heading.value, "Say \"hi\" \\ bye");
  EXPECT_EQ(first.author.value, "Wick");
  EXPECT_EQ(first.location.value, "Oil Board");
  // The second entry of the section, which the fixture gives both numbers: rows and shown are
  // stored separately, and neither replaces the other.
  const content::Entry& tall = content::FindSection(d, "top-art")->entries.at(1);
  EXPECT_EQ(tall.rows, 31);
  EXPECT_EQ(tall.shown, 30);
  EXPECT_EQ(d.buildSwitch.value, "/LIGHT");
  EXPECT_EQ(content::FindSection(d, "introduction")->tag.value, "-> Lamp Intro");
  // The blank before the closing quote belongs to the title, so a parser that trimmed its values
  // would fail here.
  EXPECT_EQ(content::FindSection(d, "introduction")->title.value, "Lamplight Notes ");
}
