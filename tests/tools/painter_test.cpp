// The painter of described pictures: every letter of its alphabet is its own, the pieces of a
// letter never cancel each other in one mask, and a source is read strictly, each fault with its
// line.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tools/gif/pictures.h"

namespace {

// The test walks this up to its closing zero, so a character added here comes under every check of
// the first test.
constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-.!?'";

tools::Painter::Mask LetterMask(const tools::Painter& p, char c) {
  std::vector<std::vector<tools::Point>> shapes;
  for (auto shape : tools::LetterShapes(c)) {
    // Spreads the letter's grid so that each unit is 4 dots, with a margin of 2: the point (3, 5)
    // goes to (14, 22). The loop holds a copy of the shape, so the letter's own points stay as
    // they were.
    for (auto& q : shape) q = {q.x * 4 + 2, q.y * 4 + 2};
    shapes.push_back(shape);
  }
  // All pieces go into one call on purpose: only there could overlapping pieces cancel each other.
  return p.polygonMask(shapes);
}

// Gives the first fault of a source, or an empty string if it paints. An error thrown while
// painting comes first; the keys left unused are asked for only after painting has finished.
std::string PaintFault(bool intro, const std::string& text) {
  tools::SceneSource source = tools::ParseSceneSource(text);
  try {
    if (intro)
      tools::PaintIntro(source);
    else
      tools::PaintMembers(source);
  } catch (const tools::SceneError& e) {
    return e.what();
  }
  auto unused = source.unused(intro ? "intro" : "members");
  return unused.empty() ? "" : unused[0];
}

}  // namespace

TEST(Painter, EveryLetterIsDrawnAndItsOwn) {
  tools::Painter p(40, 44);
  std::set<tools::Painter::Mask> seen;
  for (const char* c = Alphabet; *c; ++c) {
    SCOPED_TRACE(std::string(1, *c));
    ASSERT_TRUE(tools::HasLetter(*c));
    EXPECT_TRUE(tools::HasLetter(static_cast<char>(std::tolower(*c))));
    tools::Painter::Mask whole = LetterMask(p, *c);
    // Painted piece by piece, the letter is the same: no piece cancels another.
    tools::Painter::Mask pieces(whole.size(), 0);
    for (auto shape : tools::LetterShapes(*c)) {
      for (auto& q : shape) q = {q.x * 4 + 2, q.y * 4 + 2};
      tools::Painter::Mask one = p.polygonMask({shape});
      // Joining with OR can only add dots, so any dot that the single call had cancelled shows up
      // as a difference from `whole`.
      for (size_t i = 0; i < one.size(); ++i) pieces[i] |= one[i];
    }
    EXPECT_EQ(whole, pieces);
    size_t lit = 0;
    for (uint8_t m : whole) lit += m;
    EXPECT_GT(lit, 20u);
    // insert reports false when an equal mask is already in the set, which means that an earlier
    // letter has the same drawing.
    EXPECT_TRUE(seen.insert(whole).second) << "drawn like another letter";
    EXPECT_GT(tools::LetterWidth(*c), 0);
  }
  // The space is tested apart from the alphabet, whose members must each light more than 20.
  EXPECT_TRUE(tools::HasLetter(' '));
  // The underscore also ends the hex escape: a hex digit in its place would be read as part of the
  // character's number.
  for (char c : std::string("#@/\xE9_")) EXPECT_FALSE(tools::HasLetter(c)) << c;
}

TEST(Painter, SourcesAreReadStrictlyWithTheLineOfEachFault) {
  struct Case {
    bool intro;
    const char* text;
    const char* says;  // empty: paints
  } cases[] = {
      {true, "seed 1\nunit 8\n", ""},
      {true, "# a comment\nsubtitle issue #1\n", ""},
      {true, "horizon three hundred\n", "line 1: 'three hundred' is not a number"},
      {true, "seed 1\nseed 2\n", "line 2: 'seed' is given twice (first on line 1)"},
      {true, "\ntitel VELK\n", "line 2: 'titel' is not a key of the intro picture"},
      {false, "footer greets to #ansi\n", ""},
      {false, "member A | b\n", "line 1: a member is HANDLE | WHAT THEY DID | BRIGHT DARK"},
      {false, "member A | b | 1 16\n", "line 1: a text colour is a whole number from 0 to 15"},
      {false, "member A | b | 11\n", "line 1: a card's colours are two text colours"},
      {false,
       "member A|a|1 1\nmember B|b|1 1\nmember C|c|1 1\nmember D|d|1 1\n"
       "member E|e|1 1\nmember F|f|1 1\nmember G|g|1 1\nmember H|h|1 1\n"
       "member I|i|1 1\n",
       "line 9: the picture has 8 cards and this is member 9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string fault = PaintFault(c.intro, c.text);
    if (*c.says == '\0')
      EXPECT_EQ(fault, "");
    else
      EXPECT_EQ(fault.rfind(c.says, 0), 0u) << fault;
  }
}
