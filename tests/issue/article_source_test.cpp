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

#include "magazine/issue/catalogue.h"
#include "tools/articles/issue_facts.h"

namespace {

// Binary mode keeps the CR LF line ends, which the stored segments are compared with. A file that
// cannot be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::filesystem::path Content(const std::string& rest) {
  return std::filesystem::path(VELK_SOURCE_DIR) / "content" / rest;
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

// Each stored segment is what its source makes, and the colour codes a paragraph needs still
// leave its lines whole: a line is only broken early when the next word would not fit.
TEST(ArticleSource, StoredSegmentsAreWhatTheirSourcesMake) {
  // The catalogue's three lists decide what is checked. A segment name leads to two files: its
  // source, with .txt added, and the stored segment under the bare name.
  std::vector<std::string> names;
  for (const auto& e : InterviewArticles) names.emplace_back(e.segmentName);
  for (const auto& e : PackReviewArticles) names.emplace_back(e.segmentName);
  for (const auto& e : ArticlesArticles) names.emplace_back(e.segmentName);
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    std::filesystem::path source = Content("articles-src/" + name + ".txt");
    ASSERT_TRUE(std::filesystem::exists(source)) << source;
    articles::Built b = articles::BuildArticle(ReadFile(source), source.string());
    EXPECT_TRUE(b.errors.empty()) << Joined(b.errors);
    std::string stored = ReadFile(Content("articles/" + name));
    std::string made = articles::StoredBytes(b.lines);
    if (made != stored) {
      // Finds the first byte that differs. When one text is the beginning of the other, it stops
      // at the end of the shorter one.
      size_t at = 0;
      while (at < made.size() && at < stored.size() && made[at] == stored[at]) ++at;
      size_t line = static_cast<size_t>(std::count(made.begin(), made.begin() + at, '\n')) + 1;
      ADD_FAILURE() << "line " << line << " differs from what the source makes; run: "
                    << "velk-articles build content/articles-src content/articles";
    }
  }
  // The loop above finds an entry without a source; this count finds a source without an entry.
  size_t sources = 0;
  for (const auto& entry : std::filesystem::directory_iterator(Content("articles-src")))
    sources += entry.path().extension() == ".txt";
  EXPECT_EQ(sources, names.size()) << "a source the catalogue does not list";
}

// A faulty sheet fails the test here but is still returned, as ASSERT cannot be used in a function
// that returns a value.
articles::Facts IssueFacts() {
  articles::Facts f = articles::ParseFacts(ReadFile(Content("facts.txt")), "facts.txt");
  EXPECT_TRUE(f.errors.empty()) << Joined(f.errors);
  return f;
}

// Makes from each stored segment one long line of plain text for CheckPieces. The lines are joined
// with a blank, so a sentence the wrapping has broken can be read across the break.
std::vector<articles::Piece> IssuePieces() {
  std::vector<articles::Piece> pieces;
  auto add = [&pieces](const ArticleEntry& e) {
    std::string text;
    std::string bytes = ReadFile(Content(std::string("articles/") + e.segmentName));
    size_t start = 0;
    while (start < bytes.size()) {
      size_t end = bytes.find("\r\n", start);
      // A last line without CR LF runs to the end of the bytes; start then lands past the end and
      // the loop stops.
      if (end == std::string::npos) end = bytes.size();
      text += articles::ShownText(bytes.substr(start, end - start)) + " ";
      start = end + 2;
    }
    pieces.push_back({e.segmentName, e.author, text});
  };
  for (const auto& e : InterviewArticles) add(e);
  for (const auto& e : PackReviewArticles) add(e);
  for (const auto& e : ArticlesArticles) add(e);
  return pieces;
}

// The greetings screen's text, without its colours and its SAUCE record.
std::string ScreenText(const std::string& name) {
  std::string bytes = ReadFile(Content("screens/" + name));
  // Ctrl-Z comes before the SAUCE record. Without one, find gives npos and substr keeps
  // everything.
  bytes = bytes.substr(0, bytes.find('\x1a'));
  std::string text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    // A sequence ends at its first letter, as ESC[1;33m does at the m. The inner loop stops on
    // that letter and the outer ++i steps over it.
    if (bytes[i] == '\x1b') {
      while (i < bytes.size() && !std::isalpha(static_cast<unsigned char>(bytes[i]))) ++i;
      // A blank stands in for the sequence, so that words with only a code between them do not run
      // together.
      text += ' ';
      continue;
    }
    text += bytes[i];
  }
  return text;
}

// Three checks against one sheet: the articles' text and authors, the members picture and the
// greetings screen.
TEST(IssueFacts, TheArticlesAgreeWithTheFactSheet) {
  articles::Facts facts = IssueFacts();
  EXPECT_EQ(Joined(articles::CheckPieces(facts, IssuePieces())), "");
  EXPECT_EQ(Joined(articles::CheckMembersPicture(facts, ReadFile(Content("pictures/members.txt")))),
            "");
  EXPECT_EQ(Joined(articles::CheckGreetings(facts, ScreenText("greetings.ans"))), "");
}

TEST(IssueFacts, ContradictionsAreFound) {
  // A small sheet that the cases below play against. A person's fields are the name, the groups,
  // the work and, for Marrow, the age; the song line gives the tune to Tonic.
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
    // Goes into the third piece as its whole text. Counts are held against the pieces and the
    // sheet: there is one .INT piece, so "five interviews" is wrong, and the interviewed Marrow
    // belongs to two groups, so "three groups" is wrong although the sheet lists three. Counts for
    // issue one pass, being about another issue.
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
  };
  for (const auto& c : cases) {
    // The authors suit their pieces and the first two texts are empty, so an error can only come
    // from the case's own text.
    std::vector<articles::Piece> pieces = {
        {"A.INT", "Tonic", ""}, {"B.REV", "Nitrate", ""}, {"C.ART", "Moonlamp", c.text}};
    std::vector<std::string> errors = articles::CheckPieces(facts, pieces);
    if (c.error.empty()) {
      EXPECT_EQ(Joined(errors), "") << c.text;
    } else {
      // Exactly one error: a sentence that breaks one fact must not set off a second check as
      // well.
      ASSERT_EQ(errors.size(), 1u) << c.text << "\n" << Joined(errors);
      EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
  }
  // Writers the sheet does not know, or that it lists for other work.
  std::vector<std::string> errors =
      articles::CheckPieces(facts, {{"X.REV", "Moonlamp", ""}, {"Y.ART", "Nobody", ""}});
  // One for each piece: Moonlamp is listed for articles but signs a review, and Nobody is not on
  // the sheet.
  ASSERT_EQ(errors.size(), 2u) << Joined(errors);
  // The sheet has Nitrate down for pack reviews, so "articles" is an error and the same line with
  // the right work gives none.
  EXPECT_EQ(articles::CheckMembersPicture(facts, "member Nitrate | articles | 1 2 3\n").size(), 1u);
  EXPECT_EQ(articles::CheckMembersPicture(facts, "member Nitrate | pack reviews | 1 2 3\n").size(),
            0u);
  // Of the sheet's five people only Kestrel is absent from this text, and one error is expected.
  // The other names count although they are in lower case.
  EXPECT_EQ(articles::CheckGreetings(facts, "· tonic · nitrate · moonlamp · marrow").size(), 1u);
}

}  // namespace
