#include "magazine/issue/catalogue.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

namespace {

std::string Upper(std::string s) {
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
  return s.rfind(p, 0) == 0;
}

bool EndsWith(const std::string& s, const std::string& p) {
  return s.size() >= p.size() && s.compare(s.size() - p.size(), p.size(), p) == 0;
}

// The part of s between a known prefix and suffix; empty when s lacks either.
std::string Between(const std::string& s, const std::string& prefix, const std::string& suffix) {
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

TEST(Catalogue, IntroductionTextsAreFixed) {
  const MenuText expected[4] = {
      {"-> Velk Intro", "Velk Introductory Notes "},
      {"-> Velk Members", "Velk Magazine Contributors "},
      {"-> Contacting", "Contacting the Authors "},
      {"-> The Greets", "The Fellow Greetings  "},
  };
  for (int i = 0; i < 4; ++i) {
    EXPECT_STREQ(IntroductionMenuTexts[i].tag, expected[i].tag) << i;
    EXPECT_STREQ(IntroductionMenuTexts[i].title, expected[i].title) << i;
  }
}

TEST(Catalogue, EveryTextIsPlainAndFitsItsPlaceOnScreen) {
  struct Menu {
    const MenuText* texts;
    int count;
  } menus[] = {{IntroductionMenuTexts, 4},
               {InterviewMenuTexts, 5},
               {PackReviewMenuTexts, 7},
               {ArticlesMenuTexts, 8},
               {TopArtMenuTexts, 5}};
  auto plain = [](const std::string& s) {
    for (unsigned char c : s)
      if (c < 0x20 || c > 0x7E) return false;
    return !s.empty();
  };
  for (const auto& m : menus) {
    for (int i = 0; i < m.count; ++i) {
      std::string tag = m.texts[i].tag, title = m.texts[i].title;
      EXPECT_TRUE(plain(tag) && plain(title)) << tag;
      EXPECT_TRUE(StartsWith(tag, "-> ")) << tag;
      EXPECT_LE(tag.size(), 25u) << tag;  // from column 56 to the edge
      EXPECT_LE(title.size(), 80u) << title;
    }
  }
  struct Table {
    const ArticleEntry* entries;
    int count;
  } tables[] = {{InterviewArticles, 5}, {PackReviewArticles, 7}, {ArticlesArticles, 8}};
  std::set<std::string> names;
  for (const auto& t : tables) {
    for (int i = 0; i < t.count; ++i) {
      const ArticleEntry& e = t.entries[i];
      for (const char* field : {e.segmentName, e.title, e.author, e.location})
        EXPECT_TRUE(plain(field)) << e.segmentName;
      std::string name = e.segmentName;
      EXPECT_EQ(name, Upper(name));
      EXPECT_EQ(name.find(' '), std::string::npos) << name;
      EXPECT_TRUE(names.insert(name).second) << "twice: " << name;
    }
  }
}

TEST(Catalogue, InterviewsFollowTheHandleScheme) {
  struct Row {
    size_t nameLength, titleLength;
    const char* location;  // nullptr: the board
  } rows[5] = {
      {10, 21, nullptr}, {9, 20, nullptr}, {13, 24, "iRC!"}, {12, 24, nullptr}, {9, 20, "iRC!"}};
  const std::string interviewer = InterviewArticles[0].author;
  const std::string board = InterviewArticles[0].location;
  EXPECT_EQ(interviewer.size(), 7u);
  EXPECT_EQ(board.size(), 9u);
  for (int i = 0; i < 5; ++i) {
    const ArticleEntry& e = InterviewArticles[i];
    const MenuText& m = InterviewMenuTexts[i];
    std::string handle = Between(e.title, "Interview with ", "");
    SCOPED_TRACE(handle);
    EXPECT_EQ(std::string(e.segmentName).size(), rows[i].nameLength);
    EXPECT_EQ(std::string(e.title).size(), rows[i].titleLength);
    EXPECT_EQ(std::string(e.segmentName), Upper(WithoutSpaces(handle)) + ".INT");
    EXPECT_EQ(e.author, interviewer);
    EXPECT_EQ(std::string(e.location), rows[i].location ? rows[i].location : board);
    EXPECT_EQ(std::string(m.tag), "-> " + Lower(handle));
    EXPECT_LE(std::string(m.tag).size(), 12u);
    std::string groups = Between(m.title, "An Interview with " + handle + " of ", " ");
    EXPECT_FALSE(groups.empty()) << m.title;
    EXPECT_LE(std::string(m.title).size(), 48u);
  }
  EXPECT_EQ(Letters(InterviewArticles[2].segmentName), 9 + 3);
  EXPECT_NE(std::string(InterviewArticles[3].title).find(' ', 15), std::string::npos);
}

TEST(Catalogue, PackReviewsFollowTheReviewScheme) {
  struct Row {
    size_t nameLength, titleLength, authorLength;
    const char* titleMark;  // what the title holds around the group's name
    const char* titleEnd;
  } rows[7] = {
      {8, 25, 7, " Artpack #3 ", "Review"}, {9, 24, 6, " ", "Review"},
      {11, 24, 5, " Pack 15 ", "Review"},   {11, 15, 6, " ", "Review"},
      {12, 19, 6, " Art 1 ", "Review"},     {8, 16, 7, " ", "review"},
      {8, 22, 6, " Art 2 ", "Review"},
  };
  for (int i = 0; i < 7; ++i) {
    const ArticleEntry& e = PackReviewArticles[i];
    const MenuText& m = PackReviewMenuTexts[i];
    std::string name = e.segmentName, title = e.title;
    SCOPED_TRACE(name);
    EXPECT_EQ(name.size(), rows[i].nameLength);
    EXPECT_EQ(title.size(), rows[i].titleLength);
    EXPECT_EQ(std::string(e.author).size(), rows[i].authorLength);
    EXPECT_STREQ(e.location, "N/A");
    EXPECT_TRUE(EndsWith(name, ".REV"));
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(name[name.size() - 5])));
    EXPECT_TRUE(EndsWith(title, std::string(" ") + rows[i].titleEnd));
    EXPECT_NE(title.find(rows[i].titleMark), std::string::npos);
    EXPECT_LE(std::string(m.tag).size(), 12u);
    EXPECT_TRUE(EndsWith(m.title, " Review "));
    EXPECT_LE(std::string(m.title).size(), 33u);
    // The menu names the same pack as the header.
    EXPECT_EQ(Lower(m.title), Lower(title) + " ");
  }
  EXPECT_NE(std::string(PackReviewArticles[4].segmentName).find("01."), std::string::npos);
  EXPECT_STREQ(PackReviewArticles[4].author, PackReviewArticles[3].author);
  EXPECT_STREQ(PackReviewArticles[5].author, PackReviewArticles[0].author);
  std::set<std::string> reviewers;
  for (const auto& e : PackReviewArticles) reviewers.insert(e.author);
  EXPECT_EQ(reviewers.size(), 5u);
}

TEST(Catalogue, ArticlesFollowTheirSchemes) {
  struct Row {
    size_t nameLength, titleLength, authorLength;
  } rows[8] = {{11, 30, 7}, {12, 13, 7}, {11, 45, 6}, {11, 25, 8},
               {11, 21, 7}, {12, 15, 7}, {13, 14, 6}, {10, 13, 5}};
  for (int i = 0; i < 8; ++i) {
    const ArticleEntry& e = ArticlesArticles[i];
    SCOPED_TRACE(e.segmentName);
    EXPECT_EQ(std::string(e.segmentName).size(), rows[i].nameLength);
    EXPECT_EQ(std::string(e.title).size(), rows[i].titleLength);
    EXPECT_EQ(std::string(e.author).size(), rows[i].authorLength);
    EXPECT_STREQ(e.location, "N/A");
    EXPECT_TRUE(EndsWith(e.segmentName, ".ART"));
  }
  const ArticleEntry* a = ArticlesArticles;
  const MenuText* m = ArticlesMenuTexts;
  const std::string editor = a[0].author;
  EXPECT_STREQ(a[0].segmentName, "ANSITUT.ART");
  EXPECT_STREQ(a[0].title, "Simple Ansi Curves Tutorial #1");
  EXPECT_STREQ(a[5].segmentName, "COMPETIT.ART");
  EXPECT_STREQ(a[5].title, "Velk Compo One!");
  EXPECT_STREQ(a[7].title, "The Scene Now");
  for (int i : {1, 4, 5}) EXPECT_EQ(a[i].author, editor) << i;

  // The editor's short form names the blabble and the reply.
  std::string shortForm = Between(a[1].title, "", "s blabble");
  EXPECT_EQ(std::string(a[1].segmentName), Upper(shortForm) + "BLAB.ART");
  EXPECT_EQ(std::string(a[4].segmentName), Upper(shortForm) + "RIP.ART");
  EXPECT_EQ(shortForm.size(), 4u);

  // The new group of artists.
  std::string project = Between(a[2].title, "The New ", " Information/Discussion");
  EXPECT_FALSE(project.empty());
  EXPECT_EQ(Letters(a[2].segmentName), 7 + 3);
  EXPECT_EQ(std::string(m[2].tag).size(), 13u);
  EXPECT_EQ(std::string(m[2].title), "Discussion/Information on the " + project + "!! ");

  // The group that died.
  std::string group = Between(a[3].title, "", "s Life/Death Story");
  EXPECT_EQ(std::string(a[3].segmentName), Upper(group.substr(0, 3)) + "DEAD.ART");
  EXPECT_EQ(std::string(m[3].tag), "-> " + group);
  EXPECT_EQ(std::string(m[3].title), group + "s life/death, words of ex-member ");

  // The other magazine, answered and flamed.
  std::string magazine = Between(a[4].title, "Re: ", " ISSUE ONE!");
  EXPECT_EQ(magazine, Upper(magazine));
  std::string flamed = Between(a[6].title, "Flaming ", "");
  EXPECT_EQ(Upper(flamed), magazine);
  EXPECT_EQ(std::string(m[4].tag), "-> " + flamed + "1");
  EXPECT_EQ(std::string(m[4].title), "Regarding " + flamed + " Issue One! ");
  EXPECT_TRUE(EndsWith(a[6].segmentName, magazine + ".ART"));
  EXPECT_EQ(Letters(a[6].segmentName), 9 + 3);
  EXPECT_EQ(std::string(m[6].title), flamed + " Issue One Flamage By " + a[6].author + " ");

  // The scene report.
  EXPECT_EQ(std::string(a[7].segmentName), Upper(a[7].author) + "S.ART");
  EXPECT_EQ(std::string(m[7].tag), std::string("-> ") + a[7].author + "s Blah");
  EXPECT_FALSE(Between(m[7].title, "What the ", " Art Scene is like NOW! ").empty());

  const char* fixed[][2] = {{"-> Ansi Scene", "Noname Ansi Art Article "},
                            {"-> My Blabs", nullptr},
                            {"-> Velk Comp 1!", "Velk Competition Number One! "},
                            {"-> Flaming Sesh", nullptr}};
  const int fixedRows[] = {0, 1, 5, 6};
  for (int k = 0; k < 4; ++k) {
    EXPECT_STREQ(m[fixedRows[k]].tag, fixed[k][0]);
    if (fixed[k][1]) {
      EXPECT_STREQ(m[fixedRows[k]].title, fixed[k][1]);
    }
  }
  EXPECT_TRUE(EndsWith(m[1].title, "s blabs #2 "));
}

TEST(Catalogue, TopArtTextsAreShortNamesAndTitles) {
  for (const auto& t : TopArtMenuTexts) {
    EXPECT_LE(std::string(t.tag).size(), 14u) << t.tag;
    EXPECT_LE(std::string(t.title).size(), 45u) << t.title;
    EXPECT_TRUE(EndsWith(t.title, " ")) << t.title;
    EXPECT_FALSE(EndsWith(t.title, "  ")) << t.title;
  }
}
