// This issue's names and their shapes, read from its description (content/issue.txt), and the
// catalogue the program holds, which the build makes from the description of its content folder.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "magazine/issue/current_issue.h"
#include "magazine/issue/issue_settings.h"
#include "magazine/issue/screens.h"
#include "tools/content/issue_description.h"

namespace {

// The pair shown for a menu line. The tag is the short text that starts with "-> ", and the title
// is the longer description that goes with it.
struct Texts {
  std::string tag, title;
};
// What an entry with a heading gives. segmentName is taken from the entry's opens value, the
// others from its heading, author and location.
struct Article {
  std::string segmentName, title, author, location;
};

// One section of a description as the menus and the viewer take it.
struct SectionTexts {
  // The section's own line in the main menu, as opposed to the lines of the menu it leads to.
  Texts menu;
  // Holds every entry of the section, while articles holds just those with a heading. The same
  // index means the same entry in both lists only where every entry has a heading, as the equal
  // counts checked for sections 1 to 3 show.
  std::vector<Texts> entries;
  std::vector<Article> articles;
};

// Flattens the parsed description into plain strings, keeping the file's order of sections and
// entries, since the tests find both by position. A failed read is reported without stopping, so
// callers check the number of sections themselves.
std::vector<SectionTexts> ReadSections(const std::string& path) {
  content::Description d;
  content::Faults faults;
  EXPECT_TRUE(content::ReadDescription(path, d, faults)) << path;
  // Warnings are let through. Any other fault fails the running test with its own line of text.
  for (const auto& f : faults) EXPECT_TRUE(f.warning) << content::FaultLine(f);
  std::vector<SectionTexts> out;
  for (const auto& s : d.sections) {
    SectionTexts t{{s.tag.value, s.title.value}, {}, {}};
    for (const auto& e : s.entries) {
      t.entries.push_back({e.tag.value, e.title.value});
      // An entry without a heading still has its menu line above but adds no article, so articles
      // can be shorter than entries.
      if (e.heading.given())
        t.articles.push_back({e.opens.value, e.heading.value, e.author.value, e.location.value});
    }
    out.push_back(t);
  }
  return out;
}

// This issue's own description.
const std::vector<SectionTexts>& ThisIssue() {
  // Read once, on the first call. The references below are bound before main runs, and a static
  // inside the function is sure to be built by then, whatever the order of initialisation. It is
  // const, so references to its elements stay valid.
  static const std::vector<SectionTexts> sections =
      ReadSections(std::string(VELK_SOURCE_DIR) + "/content/issue.txt");
  return sections;
}
// These names rest on the order of the sections in the description: 0 introduction, 1 interviews,
// 2 pack reviews, 3 articles, 4 top art. Moving a section there means changing the indexes here.
const std::vector<Texts>& DescribedIntroductionMenuTexts = ThisIssue()[0].entries;
const std::vector<Texts>& DescribedInterviewMenuTexts = ThisIssue()[1].entries;
const std::vector<Texts>& DescribedPackReviewMenuTexts = ThisIssue()[2].entries;
const std::vector<Texts>& DescribedArticlesMenuTexts = ThisIssue()[3].entries;
const std::vector<Texts>& DescribedTopArtMenuTexts = ThisIssue()[4].entries;
const std::vector<Article>& DescribedInterviewArticles = ThisIssue()[1].articles;
const std::vector<Article>& DescribedPackReviewArticles = ThisIssue()[2].articles;
const std::vector<Article>& DescribedArticlesArticles = ThisIssue()[3].articles;

std::string Upper(std::string s) {
  // The cast matters: toupper is undefined for a negative char, which a byte above 0x7F can be.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string WithoutSpaces(std::string s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += c;
  return out;
}

bool StartsWith(const std::string& s, const std::string& p) {
  // rfind from position 0 can match at the very start and nowhere else, so the rest of the string
  // is not searched.
  return s.rfind(p, 0) == 0;
}

bool EndsWith(const std::string& s, const std::string& p) {
  // The length is tested first. With a suffix longer than s the subtraction would wrap round and
  // compare would throw.
  return s.size() >= p.size() && s.compare(s.size() - p.size(), p.size(), p) == 0;
}

// The part of s between a known prefix and suffix; empty when s lacks either.
std::string Between(const std::string& s, const std::string& prefix, const std::string& suffix) {
  // The length test stops a prefix and suffix that overlap. "aba" with "ab" and "ba" passes both
  // other tests, but 3 is less than 4; without it the count would wrap and substr would return
  // "a". An empty result also comes when nothing stands between the two, so a caller expecting
  // text catches both cases.
  if (!StartsWith(s, prefix) || !EndsWith(s, suffix) || s.size() < prefix.size() + suffix.size())
    return "";
  return s.substr(prefix.size(), s.size() - prefix.size() - suffix.size());
}

int Letters(const std::string& s) {
  int n = 0;
  for (char c : s) n += std::isalpha(static_cast<unsigned char>(c)) ? 1 : 0;
  return n;
}

}  // namespace

TEST(Catalogue, TheMainMenuAndIntroductionTextsAreFixed) {
  // The empty title marks the one that is not compared word for word; its shape is checked after
  // the loop.
  const Texts main[5] = {
      {"-> Introduction", "The Velk Mag. Notes "},
      {"-> Interviews", "Artists Interview "},
      {"-> Pack Reviews", ""},
      {"-> Articles", "The Crap Articles "},
      {"-> Top Ansiz", "The Voted Top Digital Art "},
  };
  // This has to be an ASSERT: the loop and the lines after it index the sections up to 4.
  ASSERT_EQ(ThisIssue().size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(ThisIssue()[i].menu.tag, main[i].tag) << i;
    if (!main[i].title.empty()) {
      EXPECT_EQ(ThisIssue()[i].menu.title, main[i].title) << i;
    }
  }
  // A regional word and "Artpack Reviews ", 21 characters in all: the region is the scene's own
  // (its boards are on the east coast).
  const std::string& packs = ThisIssue()[2].menu.title;
  EXPECT_EQ(packs.size(), 21u);
  EXPECT_TRUE(EndsWith(packs, " Artpack Reviews ")) << packs;
  // " Artpack Reviews " is 17 characters, so in a title of 21 the first space must be at 4. That
  // makes the part before it a single word of four letters, as "East" is.
  EXPECT_EQ(packs.find(' '), packs.size() - 17) << packs;
  EXPECT_EQ(packs.rfind("East ", 0), 0u) << packs;

  const Texts expected[4] = {
      {"-> Velk Intro", "Velk Introductory Notes "},
      {"-> Velk Members", "Velk Magazine Contributors "},
      {"-> Contacting", "Contacting the Authors "},
      {"-> The Greets", "The Fellow Greetings  "},
  };
  ASSERT_EQ(DescribedIntroductionMenuTexts.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(DescribedIntroductionMenuTexts[i].tag, expected[i].tag) << i;
    EXPECT_EQ(DescribedIntroductionMenuTexts[i].title, expected[i].title) << i;
  }
}

TEST(Catalogue, EveryTextIsPlainAndFitsItsPlaceOnScreen) {
  // Each menu is paired with the number of entries it must have. The count is asserted before the
  // loop uses it as a bound.
  struct Menu {
    const std::vector<Texts>& texts;
    size_t count;
  } menus[] = {{DescribedIntroductionMenuTexts, 4},
               {DescribedInterviewMenuTexts, 5},
               {DescribedPackReviewMenuTexts, 7},
               {DescribedArticlesMenuTexts, 8},
               {DescribedTopArtMenuTexts, 5}};
  auto plain = [](const std::string& s) {
    // Taking each char as unsigned keeps bytes above 0x7F large, so they fail the upper limit
    // instead of turning negative. An empty text is not plain either.
    for (unsigned char c : s)
      if (c < 0x20 || c > 0x7E) return false;
    return !s.empty();
  };
  for (const auto& m : menus) {
    ASSERT_EQ(m.texts.size(), m.count);
    for (size_t i = 0; i < m.count; ++i) {
      std::string tag = m.texts[i].tag, title = m.texts[i].title;
      EXPECT_TRUE(plain(tag) && plain(title)) << tag;
      EXPECT_TRUE(StartsWith(tag, "-> ")) << tag;
      EXPECT_LE(tag.size(), 25u) << tag;  // from column 56 to the edge
      EXPECT_LE(title.size(), 80u) << title;
    }
  }
  struct Table {
    const std::vector<Article>& entries;
    size_t count;
  } tables[] = {{DescribedInterviewArticles, 5},
                {DescribedPackReviewArticles, 7},
                {DescribedArticlesArticles, 8}};
  // One set serves all three tables, so a segment name used in two different sections is caught as
  // well as one repeated within a section.
  std::set<std::string> names;
  for (const auto& t : tables) {
    ASSERT_EQ(t.entries.size(), t.count);
    for (size_t i = 0; i < t.count; ++i) {
      const Article& e = t.entries[i];
      for (const std::string& field : {e.segmentName, e.title, e.author, e.location})
        EXPECT_TRUE(plain(field)) << e.segmentName;
      std::string name = e.segmentName;
      EXPECT_EQ(name, Upper(name));
      EXPECT_EQ(name.find(' '), std::string::npos) << name;
      // insert gives false in second when the name is already in the set.
      EXPECT_TRUE(names.insert(name).second) << "twice: " << name;
    }
  }
}

TEST(Catalogue, InterviewsFollowTheHandleScheme) {
  // The lengths include the fixed parts. ".INT" takes 4 and "Interview with " takes 15, so the
  // first row (10, 21) means a handle of 6 both ways. The fourth (12, 24) gives 8 and 9: that
  // handle has one space, which the segment name drops.
  struct Row {
    size_t nameLength, titleLength;
    const char* location;  // nullptr: the board
  } rows[5] = {
      {10, 21, nullptr}, {9, 20, nullptr}, {13, 24, "iRC!"}, {12, 24, nullptr}, {9, 20, "iRC!"}};
  // The first interview sets the interviewer for all five, and the board for each row whose
  // location is nullptr.
  const std::string interviewer = DescribedInterviewArticles[0].author;
  const std::string board = DescribedInterviewArticles[0].location;
  EXPECT_EQ(interviewer.size(), 7u);
  EXPECT_EQ(board.size(), 9u);
  for (int i = 0; i < 5; ++i) {
    const Article& e = DescribedInterviewArticles[i];
    const Texts& m = DescribedInterviewMenuTexts[i];
    // An empty suffix matches any string, so this takes all that follows the prefix. If the prefix
    // is missing the handle is empty and the checks below fail.
    std::string handle = Between(e.title, "Interview with ", "");
    SCOPED_TRACE(handle);
    EXPECT_EQ(e.segmentName.size(), rows[i].nameLength);
    EXPECT_EQ(e.title.size(), rows[i].titleLength);
    EXPECT_EQ(e.segmentName, Upper(WithoutSpaces(handle)) + ".INT");
    EXPECT_EQ(e.author, interviewer);
    EXPECT_EQ(e.location, rows[i].location ? rows[i].location : board);
    EXPECT_EQ(m.tag, "-> " + Lower(handle));
    // "-> " and the longest handle, 9 characters, make 12.
    EXPECT_LE(m.tag.size(), 12u);
    std::string groups = Between(m.title, "An Interview with " + handle + " of ", " ");
    EXPECT_FALSE(groups.empty()) << m.title;
    EXPECT_LE(m.title.size(), 48u);
  }
  // The third name is 13 characters with its dot, so 12 letters mean that the handle has no digit
  // or sign in it.
  EXPECT_EQ(Letters(DescribedInterviewArticles[2].segmentName), 9 + 3);
  // The search starts at 15, just past "Interview with ", so a space found there belongs to the
  // handle itself.
  EXPECT_NE(std::string(DescribedInterviewArticles[3].title).find(' ', 15), std::string::npos);
}

TEST(Catalogue, PackReviewsFollowTheReviewScheme) {
  struct Row {
    size_t nameLength, titleLength, authorLength;
    // The mark keeps its spaces on both sides, so it must stand between other words. A mark of one
    // space just asks for more than one word.
    const char* titleMark;  // what the title holds around the group's name
    const char* titleEnd;
  } rows[7] = {
      {8, 25, 7, " Artpack #3 ", "Review"}, {9, 24, 6, " ", "Review"},
      {11, 24, 5, " Pack 15 ", "Review"},   {11, 15, 6, " ", "Review"},
      {12, 19, 6, " Art 1 ", "Review"},     {8, 16, 7, " ", "Review"},
      {8, 22, 6, " Art 2 ", "Review"},
  };
  for (int i = 0; i < 7; ++i) {
    const Article& e = DescribedPackReviewArticles[i];
    const Texts& m = DescribedPackReviewMenuTexts[i];
    std::string name = e.segmentName, title = e.title;
    SCOPED_TRACE(name);
    EXPECT_EQ(name.size(), rows[i].nameLength);
    EXPECT_EQ(title.size(), rows[i].titleLength);
    EXPECT_EQ(e.author.size(), rows[i].authorLength);
    EXPECT_EQ(e.location, "N/A");
    EXPECT_TRUE(EndsWith(name, ".REV"));
    // ".REV" is the last 4 characters, so size - 5 is the one before the dot. In a name of 8 that
    // is index 3.
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(name[name.size() - 5])));
    EXPECT_TRUE(EndsWith(title, std::string(" ") + rows[i].titleEnd));
    EXPECT_NE(title.find(rows[i].titleMark), std::string::npos);
    EXPECT_LE(m.tag.size(), 12u);
    EXPECT_TRUE(EndsWith(m.title, " Review "));
    EXPECT_LE(m.title.size(), 33u);
    // The menu names the same pack as the header.
    EXPECT_EQ(Lower(m.title), Lower(title) + " ");
  }
  EXPECT_NE(std::string(DescribedPackReviewArticles[4].segmentName).find("01."), std::string::npos);
  EXPECT_EQ(DescribedPackReviewArticles[4].author, DescribedPackReviewArticles[3].author);
  EXPECT_EQ(DescribedPackReviewArticles[5].author, DescribedPackReviewArticles[0].author);
  std::set<std::string> reviewers;
  for (const auto& e : DescribedPackReviewArticles) reviewers.insert(e.author);
  // Seven reviews with two pairs by the same writer, 3 with 4 and 0 with 5, leave five names. The
  // other three reviewers must therefore all differ from these and from each other.
  EXPECT_EQ(reviewers.size(), 5u);
}

TEST(Catalogue, ArticlesFollowTheirSchemes) {
  struct Row {
    size_t nameLength, titleLength, authorLength;
  } rows[8] = {{11, 30, 7}, {12, 13, 7}, {11, 30, 6}, {11, 25, 8},
               {11, 21, 7}, {12, 15, 7}, {13, 14, 6}, {10, 13, 5}};
  for (int i = 0; i < 8; ++i) {
    const Article& e = DescribedArticlesArticles[i];
    SCOPED_TRACE(e.segmentName);
    EXPECT_EQ(e.segmentName.size(), rows[i].nameLength);
    EXPECT_EQ(e.title.size(), rows[i].titleLength);
    EXPECT_EQ(e.author.size(), rows[i].authorLength);
    EXPECT_EQ(e.location, "N/A");
    EXPECT_TRUE(EndsWith(e.segmentName, ".ART"));
  }
  const std::vector<Article>& a = DescribedArticlesArticles;
  const std::vector<Texts>& m = DescribedArticlesMenuTexts;
  // The first article's writer is taken as the editor, and articles 1, 4 and 5 are compared with
  // it.
  const std::string editor = a[0].author;
  EXPECT_EQ(a[0].segmentName, "ANSITUT.ART");
  EXPECT_EQ(a[0].title, "Simple Ansi Curves Tutorial #1");
  EXPECT_EQ(a[5].segmentName, "COMPETIT.ART");
  EXPECT_EQ(a[5].title, "Velk Compo One!");
  EXPECT_EQ(a[7].title, "The Scene Now");
  for (int i : {1, 4, 5}) EXPECT_EQ(a[i].author, editor) << i;

  // The editor's short form names the blabble and the reply.
  std::string shortForm = Between(a[1].title, "", "s blabble");
  EXPECT_EQ(std::string(a[1].segmentName), Upper(shortForm) + "BLAB.ART");
  EXPECT_EQ(std::string(a[4].segmentName), Upper(shortForm) + "RIP.ART");
  // This agrees with the lengths in rows: 4 and "s blabble" make the title's 13, and 4 and
  // "BLAB.ART" make the name's 12.
  EXPECT_EQ(shortForm.size(), 4u);

  // The new group of artists, its heading short enough to stay on its row of the header.
  std::string project = Between(a[2].title, "", " Info/Discussion");
  EXPECT_FALSE(project.empty());
  // The name is 11 characters with its dot, so 10 letters mean that nothing else is in it.
  EXPECT_EQ(Letters(a[2].segmentName), 7 + 3);
  EXPECT_EQ(std::string(m[2].tag).size(), 13u);
  EXPECT_EQ(std::string(m[2].title), "Discussion/Information on the " + project + "!! ");

  // The group that died.
  std::string group = Between(a[3].title, "", "s Life/Death Story");
  // The name takes the first three letters of the group alone: 3 and "DEAD.ART" make the 11 in
  // rows.
  EXPECT_EQ(std::string(a[3].segmentName), Upper(group.substr(0, 3)) + "DEAD.ART");
  EXPECT_EQ(std::string(m[3].tag), "-> " + group);
  EXPECT_EQ(std::string(m[3].title), group + "s life/death, words of ex-member ");

  // The other magazine, answered and flamed.
  std::string magazine = Between(a[4].title, "Re: ", " ISSUE ONE!");
  EXPECT_EQ(magazine, Upper(magazine));
  std::string flamed = Between(a[6].title, "Flaming ", "");
  // The answer's heading has the magazine in capitals and the flame has it as usually written, so
  // they are compared in capitals. The menu texts below use the second form.
  EXPECT_EQ(Upper(flamed), magazine);
  EXPECT_EQ(std::string(m[4].tag), "-> " + flamed + "1");
  EXPECT_EQ(std::string(m[4].title), "Regarding " + flamed + " Issue One! ");
  EXPECT_TRUE(EndsWith(a[6].segmentName, magazine + ".ART"));
  // Of the 13 characters the magazine, the dot and "ART" take 10. The three in front must be
  // letters too, for the count to reach 12.
  EXPECT_EQ(Letters(a[6].segmentName), 9 + 3);
  EXPECT_EQ(std::string(m[6].title), flamed + " Issue One Flamage By " + a[6].author + " ");

  // The scene report.
  EXPECT_EQ(std::string(a[7].segmentName), Upper(a[7].author) + "S.ART");
  EXPECT_EQ(std::string(m[7].tag), std::string("-> ") + a[7].author + "s Blah");
  EXPECT_FALSE(Between(m[7].title, "What the ", " Art Scene is like NOW! ").empty());

  // nullptr leaves the title out of this table, since it is checked by its shape: that of row 1
  // after the loop, that of row 6 above with the magazine's name. fixedRows gives the menu row for
  // each line here, so the two arrays must stay in step.
  const char* fixed[][2] = {{"-> Ansi Scene", "Grackle's Ansi Curves Tutorial "},
                            {"-> My Blabs", nullptr},
                            {"-> Velk Comp 1!", "Velk Competition Number One! "},
                            {"-> Flaming Sesh", nullptr}};
  const int fixedRows[] = {0, 1, 5, 6};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(m[fixedRows[k]].tag, fixed[k][0]);
    if (fixed[k][1]) {
      EXPECT_EQ(m[fixedRows[k]].title, fixed[k][1]);
    }
  }
  EXPECT_TRUE(EndsWith(m[1].title, "s blabs #2 "));
}

TEST(Catalogue, TopArtTextsAreShortNamesAndTitles) {
  for (const auto& t : DescribedTopArtMenuTexts) {
    EXPECT_LE(t.tag.size(), 14u) << t.tag;
    EXPECT_LE(t.title.size(), 45u) << t.title;
    EXPECT_TRUE(EndsWith(t.title, " ")) << t.title;
    // Together with the line above, this asks for exactly one space at the end.
    EXPECT_FALSE(EndsWith(t.title, "  ")) << t.title;
  }
}

TEST(Catalogue, TheTallScreensAndTheDataFileSettingsAreThisIssues) {
  content::Description d;
  content::Faults faults;
  ASSERT_TRUE(
      content::ReadDescription(std::string(VELK_SOURCE_DIR) + "/content/issue.txt", d, faults));
  EXPECT_EQ(d.buildSwitch.value, "/BRW7QEX2!");
  EXPECT_EQ(d.scrambleKey.value.size(), 8u);
  // at throws when there are fewer than five sections, so the test fails there and does not read
  // past the end.
  const content::Section& top = d.sections.at(4);
  struct Row {
    const char* opens;
    int rows, last;
  } rows[5] = {{"tall1", 82, 57},
               {"tall2", 110, 84},
               {"tall3", 66, 41},
               {"request", 0, 0},
               {"tall4", 85, 60}};
  ASSERT_EQ(top.entries.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    const content::Entry& e = top.entries[static_cast<size_t>(i)];
    EXPECT_EQ(e.opens.value, rows[i].opens);
    EXPECT_EQ(e.rows, rows[i].rows) << i;
    if (rows[i].rows) {
      // The last position is the height less 25, where shown, when it is not 0, replaces rows.
      // tall1 gives 82 - 25 = 57. tall2 has 110 rows but must end at 84, so its description has to
      // give shown as 109.
      EXPECT_EQ((e.shown ? e.shown : e.rows) - 25, rows[i].last) << i;
    }
  }
}

// The program holds what the description of the content folder it was built from says.
TEST(Catalogue, TheProgramHoldsItsDescription) {
  const std::vector<SectionTexts> built =
      ReadSections(std::string(VELK_CONTENT_DIR) + "/issue.txt");
  // Both sides must have five sections before the loop indexes them side by side.
  ASSERT_EQ(built.size(), 5u);
  const auto& menus = CurrentIssue().menus;
  ASSERT_EQ(menus.size(), 5u);
  for (size_t s = 0; s < 5; ++s) {
    EXPECT_EQ(built[s].menu.tag, menus[s].tag);
    EXPECT_EQ(built[s].menu.title, menus[s].title);
    ASSERT_EQ(built[s].entries.size(), menus[s].entries.size());
    for (size_t i = 0; i < built[s].entries.size(); ++i) {
      EXPECT_EQ(built[s].entries[i].tag, menus[s].entries[i].tag);
      EXPECT_EQ(built[s].entries[i].title, menus[s].entries[i].title);
    }
    // Counts articles and not entries, as the program's menus keep all entries in one list while
    // ReadSections lists articles apart. An entry with the Article action must be one with a
    // heading, in the same order, or the pairs slip.
    size_t i = 0;
    for (const auto& entry : menus[s].entries) {
      if (entry.action != formats::EntryAction::Article) continue;
      // Checked before the index is used, for the program could hold more articles than the
      // description.
      ASSERT_LT(i, built[s].articles.size());
      const Article& a = built[s].articles[i++];
      EXPECT_EQ(a.segmentName, entry.article.segment);
      EXPECT_EQ(a.title, entry.article.heading);
      EXPECT_EQ(a.author, entry.article.author);
      EXPECT_EQ(a.location, entry.article.location);
    }
    // Catches the opposite case, an article in the description that the program's menu never
    // reached.
    EXPECT_EQ(i, built[s].articles.size());
  }
  content::Description d;
  content::Faults faults;
  ASSERT_TRUE(content::ReadDescription(std::string(VELK_CONTENT_DIR) + "/issue.txt", d, faults));
  EXPECT_EQ(d.buildSwitch.value, BuildSwitch());
  EXPECT_EQ(d.scrambleKey.value, ScrambleKey());
  // The program's tall screens are numbered without gaps, so tall moves on only at entries with
  // rows. In this issue "request" has none, and the fifth entry is therefore tallScreens[3].
  int tall = 0;
  for (const auto& e : d.sections.at(4).entries)
    if (e.rows) {
      EXPECT_EQ(CurrentIssue().tallScreens[tall].rows, e.rows);
      EXPECT_EQ(CurrentIssue().tallScreens[tall].lastPosition, (e.shown ? e.shown : e.rows) - 25);
      ++tall;
    }
  EXPECT_EQ(tall, 4);
}
