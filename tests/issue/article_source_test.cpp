// The articles' source form: the wrapping that makes the stored segments, and the checks of the
// articles against the issue's fact sheet.
#include "tools/articles/article_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/articles/content_check.h"
#include "tools/articles/issue_facts.h"
#include "tools/content/issue_description.h"

namespace {

// Binary mode keeps the CR LF line ends, which the stored segments are compared with. A file that
// cannot be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::filesystem::path Content(const std::string& rest) {
  return std::filesystem::path(VELK_CONTENT_DIR) / rest;
}

// Puts a newline after each entry, so even a single empty message differs from "". Comparing the
// result with "" therefore asks for no errors at all, and a failure prints the ones there are.
std::string Joined(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += x + "\n";
  return s;
}

std::vector<std::string> Shown(const articles::Built& b) {
  std::vector<std::string> out;
  for (const auto& l : b.lines) out.push_back(articles::ShownText(l));
  return out;
}

const std::string kWords69 =  // 69 columns of words
    "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll mmmm nnnn";

TEST(ArticleSource, WrapsCountingOnlyShownColumns) {
  // Marks take no columns: the same words wrap the same with and without colour.
  articles::Built plain = articles::BuildArticle(kWords69 + " oooo pppp\n", "t.txt");
  // The marks stand around the same words: substr(5) drops "aaaa " from the front, which is
  // written out again in colour.
  articles::Built marked = articles::BuildArticle(
      "{white}aaaa{cyan} " + kWords69.substr(5) + " {yellow}oooo pppp\n", "t.txt");
  ASSERT_TRUE(plain.errors.empty()) << Joined(plain.errors);
  ASSERT_TRUE(marked.errors.empty()) << Joined(marked.errors);
  // substr(0, 70) takes all 69 characters there are. With " oooo" the line is exactly 74 columns,
  // the full width, and "pppp" would need 79.
  EXPECT_EQ(Shown(plain), (std::vector<std::string>{kWords69.substr(0, 74 - 4) + " oooo", "pppp"}));
  EXPECT_EQ(Shown(marked), Shown(plain));
  // Each stored line starts in the colour in force, for a page may begin at any line.
  EXPECT_EQ(marked.lines[1], "\x1b[0;1;33mpppp");
  // The limit holds for columns, not bytes: the colour codes in the stored line come on top.
  for (const auto& l : marked.lines) EXPECT_LE(articles::VisibleColumns(l), 74);
}

// Covers the marks that begin a source line. In the list case "■ " and 69 columns make 71, so "
// oooo" would reach 76 and moves to a line indented by the item's two columns. In the hanging
// indent case "a bbb " and 64 columns make 70, so " nnnn" would reach 75 and wraps under the three
// blanks of the second source line. The centred word gets (74 - 4) / 2 = 35 blanks.
TEST(ArticleSource, BlocksKeepTheirShape) {
  struct Case {
    const char* name;
    std::string source;
    std::vector<std::string> shown;
  } cases[] = {
      {"art is kept as drawn", "|  ▄██▄   x\n|   ▀▀\n", {"  ▄██▄   x", "   ▀▀"}},
      {"lines join into one paragraph", "one\ntwo\n\nthree\n", {"one two", "", "three"}},
      {"a list item starts a paragraph and hangs",
       "■ " + kWords69 + " oooo\n■ next\n",
       {"■ " + kWords69, "  oooo", "■ next"}},
      {"the second line gives the hanging indent",
       "a\n   bbb " + kWords69 + "\n",
       {"a bbb " + kWords69.substr(0, 64), "   nnnn"}},
      {"numbers start items only where items may start",
       "1. one\n2. two\n\ntext ends at\n21. which is no item\n",
       {"1. one", "2. two", "", "text ends at 21. which is no item"}},
      {"centred", "^abcd\n", {std::string(35, ' ') + "abcd"}},
      {"comments and body colour make no lines", "%% note\n@body white\nx\n", {"x"}},
      {"a brace", "{{x}\n", {"{x}"}},
  };
  for (const auto& c : cases) {
    articles::Built b = articles::BuildArticle(c.source, "t.txt");
    EXPECT_TRUE(b.errors.empty()) << c.name << "\n" << Joined(b.errors);
    EXPECT_EQ(Shown(b), c.shown) << c.name;
  }
  // A bar with a background ends with a reset, or the viewer would blank the next row in it.
  articles::Built bar = articles::BuildArticle("|{white/blue} head \n\n", "t.txt");
  EXPECT_EQ(bar.lines, (std::vector<std::string>{"\x1b[0;1;44m head \x1b[0m", ""}));
  articles::Built body = articles::BuildArticle("@body white\nx\n|y\n", "t.txt");
  // The body colour opens a kept line as well as a wrapped one, without a mark in either.
  EXPECT_EQ(body.lines, (std::vector<std::string>{"\x1b[0;1mx", "\x1b[0;1my"}));
}

TEST(ArticleSource, RejectsWhatCannotFitWithFileAndLine) {
  struct Case {
    std::string source;
    std::string error;
  } cases[] = {
      {"ok\n|" + std::string(75, '#') + "\n", "t.txt:2: the line is 75 columns wide"},
      {"^" + std::string(75, '#') + "\n", "t.txt:1: the line is 75 columns wide"},
      {"a\n" + std::string(75, 'w') + "\n", "t.txt:2: the line is 75 columns wide"},
      {"|" + std::string(20, 'x') +
           [] {
             // 20 + 28 = 48 columns, well within 74, so only the colour codes can make this line
             // too long. Even at four bytes for each of the 28 marks it would be 48 + 112 = 160
             // bytes, past the 125 a stored line may take.
             std::string s;
             for (int i = 0; i < 14; ++i) s += "{white}a{blue}b";
             return s;
           }() +
           "\n",
       "t.txt:1: the line takes"},
      {"x {purple}y\n", "t.txt:1: unknown colour {purple}"},
      {"x\n\nx {white y\n", "t.txt:3: a colour mark is not closed"},
      {"a\tb\n", "t.txt:1: a tab"},
      {"snow ☃\n", "t.txt:1: a character the PC's code page lacks"},
  };
  for (const auto& c : cases) {
    articles::Built b = articles::BuildArticle(c.source, "t.txt");
    ASSERT_FALSE(b.errors.empty()) << c.error;
    // rfind from position 0 matches only at the start, so this is a prefix test and the rest of
    // the message is free. Only the first error is looked at.
    EXPECT_EQ(b.errors[0].rfind(c.error, 0), 0u) << b.errors[0];
  }
  std::string tooMany;
  // One line more than the 500 the viewer's buffer holds. The bar keeps each as a line of its own,
  // where plain lines would join into paragraphs.
  for (int i = 0; i < 501; ++i) tooMany += "|x\n";
  EXPECT_FALSE(articles::BuildArticle(tooMany, "t.txt").errors.empty());
}

// Running text keeps a straight right edge: a line of it does not stop short of a word that
// would fit, neither where the colour codes fill the store's bytes nor where a line kept as
// written meets a paragraph. Breaks that end a sentence or introduce what follows, art, and
// lines with a blank between stay as written.
TEST(ArticleSource, RunningTextStopsShortOnlyWhereItMeansTo) {
  std::string colourful;
  for (int i = 0; i < 14; ++i) colourful += "{white}a{lblue}b ";
  struct Case {
    const char* what;
    std::string source;
    std::string error;  // empty: builds clean
  } cases[] = {
      {"colour codes fill the line's bytes", colourful + "\n", "t.txt:1: the line breaks at"},
      {"a paragraph, then a kept line whose word fits", "one two\n|three four\n",
       "t.txt:2: the line above stops 67 columns short"},
      {"a kept line, then a paragraph whose word fits", "|one two\nthree four\n",
       "t.txt:2: the line above stops"},
      {"two kept lines of text", "|one two\n|three four\n", "t.txt:2: the line above stops"},
      {"a list item kept as written, then its wrapped text", "|■ one two\n  three\n",
       "t.txt:2: the line above stops"},
      {"a sentence ends the line", "|It ends here.\n|Next one\n", ""},
      {"a line that introduces", "|From Sprocket, on Harbourmaster:\nI am 13\n", ""},
      {"a blank line between", "one two\n\n|three\n", ""},
      {"art is kept as drawn", "|  ▄▄██\n|  ██▀▀\n", ""},
      {"a kept line too long for the word", "|" + std::string(70, 'x') + "\nwords here\n", ""},
  };
  for (const auto& c : cases) {
    articles::Built b = articles::BuildArticle(c.source, "t.txt");
    if (c.error.empty()) {
      EXPECT_EQ(Joined(b.errors), "") << c.what;
      continue;
    }
    ASSERT_FALSE(b.errors.empty()) << c.what;
    EXPECT_EQ(b.errors[0].rfind(c.error, 0), 0u) << c.what << ": " << b.errors[0];
  }
}

// The content folder this build makes its issue from, and its description: the articles are
// checked against the folder's own catalogue, whichever folder that is.
const std::string kFolder = VELK_CONTENT_DIR;

std::string Joined(const content::Faults& faults);

content::Description FolderDescription() {
  content::Faults faults;
  content::Description d;
  content::ReadDescription(kFolder + "/issue.txt", d, faults);
  EXPECT_FALSE(content::HasErrors(faults)) << Joined(faults);
  return d;
}

std::string Joined(const content::Faults& faults) {
  std::string s;
  for (const auto& f : faults) s += content::FaultLine(f) + "\n";
  return s;
}

// Each stored segment is what its source makes, and the colour codes a paragraph needs still
// leave its lines whole: a line is only broken early when the next word would not fit.
TEST(ArticleSource, StoredSegmentsAreWhatTheirSourcesMake) {
  if (!std::filesystem::is_directory(Content("articles-src")))
    GTEST_SKIP() << kFolder << " keeps no article sources";
  std::vector<std::string> names = content::SegmentNames(FolderDescription());
  ASSERT_FALSE(names.empty());
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    std::filesystem::path source = Content("articles-src/" + name + ".txt");
    ASSERT_TRUE(std::filesystem::exists(source)) << source;
    articles::Built b = articles::BuildArticle(ReadFile(source), source.string());
    EXPECT_TRUE(b.errors.empty()) << Joined(b.errors);
    std::string stored = ReadFile(Content("articles/" + name));
    std::string made = articles::StoredBytes(b.lines);
    if (made != stored) {
      size_t at = 0;
      while (at < made.size() && at < stored.size() && made[at] == stored[at]) ++at;
      size_t line = static_cast<size_t>(std::count(made.begin(), made.begin() + at, '\n')) + 1;
      ADD_FAILURE() << "line " << line << " differs from what the source makes; run: "
                    << "velk-articles build content/articles-src content/articles";
    }
  }
  size_t sources = 0;
  for (const auto& entry : std::filesystem::directory_iterator(Content("articles-src")))
    sources += entry.path().extension() == ".txt";
  EXPECT_EQ(sources, names.size()) << "a source the catalogue does not list";
  // The same, as velk-check and velk-articles check run it.
  content::Faults faults;
  articles::CheckSources(kFolder, FolderDescription(), faults);
  EXPECT_EQ(Joined(faults), "");
}

// The articles, the members picture and the greetings screen agree with the fact sheet; every
// writer is the one the folder's description names.
TEST(IssueFacts, TheArticlesAgreeWithTheFactSheet) {
  if (!std::filesystem::exists(Content("facts.txt"))) GTEST_SKIP() << kFolder << " has no facts";
  content::Description d = FolderDescription();
  std::vector<articles::Piece> pieces = articles::FolderPieces(kFolder, d);
  EXPECT_EQ(pieces.size(), content::SegmentNames(d).size());
  for (const auto& p : pieces) EXPECT_FALSE(p.author.empty() || p.text.empty()) << p.segment;
  content::Faults faults;
  articles::CheckFacts(kFolder, d, faults);
  EXPECT_EQ(Joined(faults), "");
}

TEST(IssueFacts, ContradictionsAreFound) {
  const std::string sheet =
      "song   Tune | Tonic\n"
      "group  Velk\ngroup  Ochre\ngroup  Mordant\nmagazine Kludge\n"
      "person Tonic | Velk | interviews, pack reviews, musician\n"
      "person Kestrel | Ochre | top art\n"
      "person Nitrate | Velk | pack reviews\n"
      "person Moonlamp | Velk | articles\n"
      "person Marrow | Ochre, Mordant | interviewed | 19\n"
      "release Kludge issue one | January 1996 | Kludge\n";
  articles::Facts facts = articles::ParseFacts(sheet, "f.txt");
  ASSERT_TRUE(facts.errors.empty()) << Joined(facts.errors);
  struct Case {
    std::string text;
    std::string error;  // empty: nothing to find
  } cases[] = {
      {"Kestrel stepped in and wrote our tune in one weekend.", "credits the song to Kestrel"},
      {"The tune is by Tonic.", ""},
      {"The music was done by Kestrel.", "credits the song to Kestrel"},
      {"Nitrate sent three reviews in one night.",
       "says Nitrate sent three reviews; the issue holds 1"},
      {"Nitrate sent one review.", ""},
      {"This time: five interviews and one pack reviews.",
       "counts five interviews; the issue holds 1"},
      {"Issue one had three interviews.", ""},
      {"Kludge had three interviews with the same four people.", ""},
      {"In this issue the interviews are from three groups.",
       "come from three groups; the sheet has 2"},
      {"Marrow of Mordant.", ""},
      {"Kestrel of Mordant drew it.", "\"Kestrel of Mordant\""},
      {"Marrow is 18, and draws.", "gives Marrow's age as 18"},
      {"We met Marrow. He is nineteen and tall.", ""},
      {"We met Marrow. He is 20 and tall.", "gives Marrow's age as 20"},
      {"Marrow, who will not tell me how old he is.", "age is a secret"},
      {"In March a new magazine came out called Kludge.", "dates Kludge issue one to March"},
      {"Kludge came out in January.", ""},
      {"Moonlamp, our reviewer, says so.", "calls Moonlamp the reviewer"},
      {"Tonic, our musician, says so.", ""},
      {"two of ochre are from mordant anyway.",
       "says two of Ochre are from Mordant; the sheet has 1 in both"},
      {"One of Ochre came from Mordant.", ""},
  };
  for (const auto& c : cases) {
    std::vector<articles::Piece> pieces = {
        {"A.INT", "Tonic", ""}, {"B.REV", "Nitrate", ""}, {"C.ART", "Moonlamp", c.text}};
    std::vector<std::string> errors = articles::CheckPieces(facts, pieces);
    if (c.error.empty()) {
      EXPECT_EQ(Joined(errors), "") << c.text;
    } else {
      ASSERT_EQ(errors.size(), 1u) << c.text << "\n" << Joined(errors);
      EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
  }
  // With the stored lines known, a contradiction names the line its sentence starts on.
  articles::Piece lined{
      "C.ART", "Moonlamp", "Fine words here. More of them. Kestrel wrote our tune. ", {0, 17, 31}};
  EXPECT_EQ(Joined(articles::CheckPieces(facts, {lined})),
            "C.ART:3: credits the song to Kestrel; the sheet says Tonic\n");
  // Writers the sheet does not know, or that it lists for other work.
  std::vector<std::string> errors =
      articles::CheckPieces(facts, {{"X.REV", "Moonlamp", ""}, {"Y.ART", "Nobody", ""}});
  ASSERT_EQ(errors.size(), 2u) << Joined(errors);
  EXPECT_EQ(articles::CheckMembersPicture(facts, "member Nitrate | articles | 1 2 3\n").size(), 1u);
  EXPECT_EQ(articles::CheckMembersPicture(facts, "member Nitrate | pack reviews | 1 2 3\n").size(),
            0u);
  EXPECT_EQ(articles::CheckGreetings(facts, "· tonic · nitrate · moonlamp · marrow").size(), 1u);
  // A guest writer, of no group, is greeted as the crew is.
  articles::Facts guests = articles::ParseFacts("person Gorse | | articles\n", "g.txt");
  ASSERT_EQ(guests.errors.size(), 0u) << Joined(guests.errors);
  EXPECT_EQ(Joined(articles::CheckGreetings(guests, "· tonic")),
            "greetings: Gorse is not greeted\n");
  EXPECT_EQ(articles::CheckGreetings(guests, "· gorse").size(), 0u);
}

}  // namespace
