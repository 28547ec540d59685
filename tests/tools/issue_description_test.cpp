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
  // Each call starts from a fresh copy of the fixture, so one case's change never reaches another.
  std::string text = FixtureText();
  size_t at = text.find(from);
  // EXPECT does not leave the function, so the steps below still run when the piece is absent.
  // They test for npos themselves, because replace would throw on it.
  EXPECT_NE(at, std::string::npos) << from;
  line = 1;
  for (size_t i = 0; i < at && at != std::string::npos; ++i) line += text[i] == '\n';
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

}  // namespace

TEST(IssueDescription, TheFixtureReadsCleanAndOpensItsSegmentsInMenuOrder) {
  content::Faults faults;
  content::Description d = content::ParseDescription(FixtureText(), "issue.txt", faults);
  // The streamed message is evaluated only when the check fails, so at(0) is not reached with an
  // empty list.
  EXPECT_TRUE(faults.empty()) << content::FaultLine(faults.at(0));
  std::vector<std::string> names = content::SegmentNames(d);
  // This must be an ASSERT: the lines after it index into the list and would read outside a
  // shorter one.
  ASSERT_EQ(names.size(), 20u);
  EXPECT_EQ(names.front(), "LINT1.INT");
  EXPECT_EQ(names[5], "LPAC1.REV");
  EXPECT_EQ(names.back(), "LART8.ART");
}

TEST(IssueDescription, EveryFaultIsFoundWithItsLine) {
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
  };
  // Every case changes one place of a fresh fixture, so its fault cannot hide behind another
  // case's. The lengths in the cases count the closing space: 72 letters and a space make the
  // title of 73 characters.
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
      if (*c.says && l.find(c.says) != std::string::npos &&
          (!c.sameLine || f.line == line || f.line == line + 1))
        found = true;
    }
    // An empty `says` marks a text that must be read without complaint. Warnings arrive in the
    // same list as errors, so such a case may not raise even a warning.
    if (*c.says)
      EXPECT_TRUE(found) << "line " << line << ":\n" << all;
    else
      EXPECT_EQ(all, "");
  }
}

TEST(IssueDescription, TheCatalogueSourceKeepsEveryTextExactly) {
  int line = 0;
  std::string text =
      With("  heading \"Lamp interviews 1\"", "  heading \"Say \\\"hi\\\" \\\\ bye\"", line);
  content::Faults faults;
  content::Description d = content::ParseDescription(text, "issue.txt", faults);
  ASSERT_TRUE(faults.empty()) << content::FaultLine(faults.at(0));
  std::string source = content::CatalogueSource(d);
  // The heading has to be escaped again on the way out, since the catalogue is C++ source: a lone
  // quote would end the literal early.
  EXPECT_NE(source.find("{\"LINT1.INT\", \"Say \\\"hi\\\" \\\\ bye\", \"Wick\", \"Oil Board\"}"),
            std::string::npos)
      << source;
  EXPECT_NE(source.find("kTallScreenRows[4] = {30, 31, 27, 28}"), std::string::npos);
  // For 30, 27 and 28 rows the last position is the rows less the 25 of a screen: 5, 2 and 3. The
  // second screen has 31 rows and yet stops at 5, so this table cannot be worked out from the row
  // table alone.
  EXPECT_NE(source.find("kTallScreenLastPositions[4] = {5, 5, 2, 3}"), std::string::npos);
  EXPECT_NE(source.find("return \"/LIGHT\";"), std::string::npos);
  // The space at the end of the title is part of the text and must survive into the catalogue.
  EXPECT_NE(source.find("{\"-> Lamp Intro\", \"Lamplight Notes \"}"), std::string::npos);
}
