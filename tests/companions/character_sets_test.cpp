// The seven character sets a reader switches between with the digits: the six the font programs
// carry and the adapter's own. Each must look like a face of its own, and the art's line, block
// and shade characters must join across cells in every one of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "pc/hardware/font_ram.h"
#include "tests/companions/companion_files.h"

namespace {

struct Set {
  std::string name;
  std::vector<uint8_t> glyphs;
};

// Digit 0 loads font 5 and digit 5 the adapter's own set.
std::vector<Set> ShippedSets() {
  std::vector<Set> sets;
  for (int digit : {0, 1, 2, 3, 4, 6}) {
    int program = digit == 0 ? 5 : digit;
    sets.push_back({"digit " + std::to_string(digit),
                    GlyphsOf(BuiltMember("font" + std::to_string(program) + ".exe"))});
  }
  sets.push_back(
      {"digit 5", std::vector<uint8_t>(pc::kBuiltinFont, pc::kBuiltinFont + pc::kGlyphBytes)});
  return sets;
}

const std::string kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// A glyph row moved by `dx` dots to the right (left when negative).
uint8_t Moved(uint8_t row, int dx) {
  return static_cast<uint8_t>(dx >= 0 ? row >> dx : row << -dx);
}

// The share of the letters' lit dots (of either set) that only one set lights, with `b` moved
// by (dx, dy).
double Difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int dx, int dy) {
  int differ = 0, lit = 0;
  for (char c : kLetters) {
    const size_t at = static_cast<size_t>(static_cast<unsigned char>(c)) * pc::kGlyphHeight;
    for (int y = 0; y < pc::kGlyphHeight; ++y) {
      int from = y - dy;
      uint8_t rowB = from >= 0 && from < pc::kGlyphHeight ? Moved(b[at + from], dx) : 0;
      uint8_t rowA = a[at + y];
      differ += __builtin_popcount(rowA ^ rowB);
      lit += __builtin_popcount(rowA | rowB);
    }
  }
  return lit ? static_cast<double>(differ) / lit : 0.0;
}

// The least difference over every move of a dot row or column either way: a face moved by a
// row is still the same face.
double LeastDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  double least = 1.0;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) least = std::min(least, Difference(a, b, dx, dy));
  return least;
}

TEST(CharacterSets, MeasureSeesAMovedFaceAsTheSame) {
  std::vector<uint8_t> a(pc::kGlyphBytes, 0), b(pc::kGlyphBytes, 0);
  for (char c : kLetters) {
    const size_t at = static_cast<size_t>(static_cast<unsigned char>(c)) * pc::kGlyphHeight;
    for (int y = 3; y < 12; ++y) a[at + y] = static_cast<uint8_t>(0x42 | (c & 1 ? 0x18 : 0));
    for (int y = 4; y < 13; ++y) b[at + y] = static_cast<uint8_t>(a[at + y - 1] >> 1);
  }
  EXPECT_GT(Difference(a, b, 0, 0), 0.9);
  EXPECT_EQ(LeastDifference(a, b), 0.0);
}

TEST(CharacterSets, EveryPairDiffersInShapeEvenWhenMoved) {
  std::vector<Set> sets = ShippedSets();
  double least = 1.0;
  std::string closest;
  for (size_t i = 0; i < sets.size(); ++i) {
    ASSERT_EQ(sets[i].glyphs.size(), size_t(pc::kGlyphBytes)) << sets[i].name;
    for (size_t j = 0; j < i; ++j) {
      // Moving either set: dots moved over a cell's edge are lost, so the two ways may differ.
      double d = std::min(LeastDifference(sets[i].glyphs, sets[j].glyphs),
                          LeastDifference(sets[j].glyphs, sets[i].glyphs));
      EXPECT_GE(d, 0.40) << sets[i].name << " and " << sets[j].name
                         << " light mostly the same dots of the letters";
      if (d < least) {
        least = d;
        closest = sets[j].name + " and " + sets[i].name;
      }
    }
  }
  std::printf("closest sets: %s, %.0f %% of the letters' dots differ\n", closest.c_str(),
              least * 100);
}

bool Dot(const std::vector<uint8_t>& g, int ch, int x, int y) {
  return (g[static_cast<size_t>(ch * pc::kGlyphHeight + y)] >> (7 - x)) & 1;
}

// The dots of one edge of a glyph: the left or right column, the top or bottom row.
std::vector<bool> Edge(const std::vector<uint8_t>& g, int ch, char side) {
  std::vector<bool> dots;
  if (side == 'l' || side == 'r')
    for (int y = 0; y < pc::kGlyphHeight; ++y) dots.push_back(Dot(g, ch, side == 'l' ? 0 : 7, y));
  else
    for (int x = 0; x < 8; ++x) dots.push_back(Dot(g, ch, x, side == 't' ? 0 : 15));
  return dots;
}

bool Any(const std::vector<bool>& dots) {
  return std::find(dots.begin(), dots.end(), true) != dots.end();
}

TEST(CharacterSets, FramesBlocksAndShadesJoinAcrossCellsInEverySet) {
  for (const Set& set : ShippedSets()) {
    SCOPED_TRACE(set.name);
    const std::vector<uint8_t>& g = set.glyphs;
    ASSERT_EQ(g.size(), size_t(pc::kGlyphBytes));
    // Where a line leaves its cell, the plain line of its kind takes it on in the next.
    for (int ch = 0xB3; ch <= 0xDA; ++ch) {
      for (char side : {'l', 'r'}) {
        std::vector<bool> edge = Edge(g, ch, side);
        if (Any(edge)) {
          EXPECT_TRUE(edge == Edge(g, 0xC4, side) || edge == Edge(g, 0xCD, side))
              << std::hex << ch << " " << side;
        }
      }
      for (char side : {'t', 'b'}) {
        std::vector<bool> edge = Edge(g, ch, side);
        if (Any(edge)) {
          EXPECT_TRUE(edge == Edge(g, 0xB3, side) || edge == Edge(g, 0xBA, side))
              << std::hex << ch << " " << side;
        }
      }
    }
    EXPECT_TRUE(Any(Edge(g, 0xC4, 'l')) && Any(Edge(g, 0xB3, 't')) && Any(Edge(g, 0xB3, 'b')));
    // The blocks fill their halves to the edges: the upper and lower halves are whole rows from
    // their edge (the system's VGA gives the upper half seven rows), the side halves four dots.
    auto fullRowsFrom = [&](int ch, bool top) {
      int n = 0;
      while (n < pc::kGlyphHeight &&
             g[static_cast<size_t>(ch * 16 + (top ? n : pc::kGlyphHeight - 1 - n))] == 0xFF)
        ++n;
      return n;
    };
    EXPECT_EQ(fullRowsFrom(0xDB, true), pc::kGlyphHeight);
    EXPECT_GE(fullRowsFrom(0xDF, true), 7);
    EXPECT_GE(fullRowsFrom(0xDC, false), 7);
    for (int y = 0; y < pc::kGlyphHeight; ++y) {
      const size_t row = static_cast<size_t>(y);
      EXPECT_EQ(g[0xDF * 16 + row] & g[0xDC * 16 + row], 0) << "the halves overlap";
      EXPECT_EQ(g[0xDD * 16 + row], 0xF0);
      EXPECT_EQ(g[0xDE * 16 + row], 0x0F);
    }
    EXPECT_GE(fullRowsFrom(0xDF, true) + fullRowsFrom(0xDC, false), 15);
    // A shade lights the same share of every row, so that shaded areas keep one tone.
    for (int ch : {0xB0, 0xB1, 0xB2}) {
      int first = __builtin_popcount(g[static_cast<size_t>(ch * 16)]);
      EXPECT_GT(first, 0) << std::hex << ch;
      for (int y = 1; y < pc::kGlyphHeight; ++y)
        EXPECT_EQ(__builtin_popcount(g[static_cast<size_t>(ch * 16 + y)]), first)
            << std::hex << ch << std::dec << " row " << y;
    }
  }
}

}  // namespace
