// The character sets the font programs carry: the magazine's own drawn set and the faces
// redrawn from another (heavier, slanted).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "tools/pack/drawn_font.h"
#include "tools/pack/font_styles.h"

namespace {

std::vector<uint8_t> DrawnVelk() {
  std::ifstream in(std::string(VELK_SOURCE_DIR) + "/content/fonts/velk.txt", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  std::vector<uint8_t> glyphs = pack::ReadDrawnFont(text, error);
  EXPECT_EQ(error, "");
  return glyphs;
}

bool Dot(const std::vector<uint8_t>& g, int ch, int x, int y) {
  return (g[static_cast<size_t>(ch * 16 + y)] >> (7 - x)) & 1;
}

// The dots of one edge of a glyph: the left or right column, the top or bottom row.
std::vector<bool> Edge(const std::vector<uint8_t>& g, int ch, char side) {
  std::vector<bool> dots;
  if (side == 'l' || side == 'r')
    for (int y = 0; y < 16; ++y) dots.push_back(Dot(g, ch, side == 'l' ? 0 : 7, y));
  else
    for (int x = 0; x < 8; ++x) dots.push_back(Dot(g, ch, x, side == 't' ? 0 : 15));
  return dots;
}

TEST(VelkFont, EveryGlyphIsDrawnAndTheLettersDiffer) {
  std::vector<uint8_t> g = DrawnVelk();
  ASSERT_EQ(g.size(), 4096u);
  // Every printable character is drawn and no two letters or digits share a shape.
  const std::string shown =
      "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz!\"#$%&'()*+,-./"
      ":;<=>?@[\\]^_`{|}~";
  for (size_t i = 0; i < shown.size(); ++i) {
    int a = static_cast<unsigned char>(shown[i]);
    bool lit = false;
    for (int y = 0; y < 16; ++y) lit = lit || g[static_cast<size_t>(a * 16 + y)] != 0;
    EXPECT_TRUE(lit) << shown[i];
    for (size_t j = i + 1; j < shown.size(); ++j) {
      int b = static_cast<unsigned char>(shown[j]);
      EXPECT_FALSE(std::equal(g.begin() + a * 16, g.begin() + a * 16 + 16, g.begin() + b * 16))
          << shown[i] << " and " << shown[j];
    }
  }
}

// A frame drawn with the line characters is unbroken: where a glyph's line leaves its cell, the
// plain line of that kind continues it in the next cell.
TEST(VelkFont, LinesJoinAcrossCells) {
  std::vector<uint8_t> g = DrawnVelk();
  ASSERT_EQ(g.size(), 4096u);
  const int single = 0xC4, doubled = 0xCD, upright = 0xB3, uprightDouble = 0xBA;
  for (int ch = 0xB3; ch <= 0xDA; ++ch) {
    SCOPED_TRACE(ch);
    for (char side : {'l', 'r'}) {
      std::vector<bool> edge = Edge(g, ch, side);
      bool any = false;
      for (bool d : edge) any = any || d;
      if (!any) continue;
      EXPECT_TRUE(edge == Edge(g, single, side) || edge == Edge(g, doubled, side)) << side;
    }
    for (char side : {'t', 'b'}) {
      std::vector<bool> edge = Edge(g, ch, side);
      bool any = false;
      for (bool d : edge) any = any || d;
      if (!any) continue;
      EXPECT_TRUE(edge == Edge(g, upright, side) || edge == Edge(g, uprightDouble, side)) << side;
    }
  }
  // The blocks fill their halves to the edges.
  for (int y = 0; y < 16; ++y) {
    EXPECT_EQ(g[0xDB * 16 + y], 0xFF);
    EXPECT_EQ(g[0xDC * 16 + y], y < 8 ? 0x00 : 0xFF);
    EXPECT_EQ(g[0xDF * 16 + y], y < 8 ? 0xFF : 0x00);
    EXPECT_EQ(g[0xDD * 16 + y], 0xF0);
    EXPECT_EQ(g[0xDE * 16 + y], 0x0F);
  }
}

// The art is shaded for the shades every VGA has: each row of a shade lights a quarter, a half or
// three quarters of its dots, so a shaded area keeps its tone in this set too.
TEST(VelkFont, ShadesLightTheirShareOfEveryRow) {
  std::vector<uint8_t> g = DrawnVelk();
  ASSERT_EQ(g.size(), 4096u);
  for (auto [ch, lit] : {std::pair{0xB0, 2}, std::pair{0xB1, 4}, std::pair{0xB2, 6}})
    for (int y = 0; y < 16; ++y) {
      int dots = 0;
      for (int x = 0; x < 8; ++x) dots += Dot(g, ch, x, y);
      EXPECT_EQ(dots, lit) << std::hex << ch << std::dec << " row " << y;
    }
}

TEST(DrawnFont, ErrorsSayWhere) {
  std::string error;
  EXPECT_TRUE(pack::ReadDrawnFont("41\n########\n", error).empty());
  EXPECT_EQ(error.rfind("3: a row is 8 dots", 0), 0u) << error;
  EXPECT_TRUE(pack::ReadDrawnFont("# set\nzz\n", error).empty());
  EXPECT_EQ(error.rfind("2: expected", 0), 0u) << error;
  std::string one = "00\n";
  for (int i = 0; i < 16; ++i) one += "........\n";
  EXPECT_TRUE(pack::ReadDrawnFont(one, error).empty());
  EXPECT_EQ(error, "the glyph 01 is not drawn");
  EXPECT_TRUE(pack::ReadDrawnFont(one + one, error).empty());
  EXPECT_NE(error.find("drawn twice"), std::string::npos) << error;
}

std::vector<uint8_t> SetWith(int ch, const std::vector<uint8_t>& rows) {
  std::vector<uint8_t> set(4096, 0);
  std::copy(rows.begin(), rows.end(), set.begin() + ch * 16);
  return set;
}

TEST(FontStyles, HeavierKeepsCountersOpen) {
  // An m: three stems one dot apart; and a plain stem that grows.
  std::vector<uint8_t> m(16, 0xA8);  // #.#.#...
  std::vector<uint8_t> set = SetWith('m', m);
  ASSERT_TRUE(pack::Restyle(set, "heavy"));
  for (int y = 0; y < 16; ++y) EXPECT_EQ(set['m' * 16 + y] & 0x50, 0) << "a counter filled";
  std::vector<uint8_t> stem = SetWith('l', std::vector<uint8_t>(16, 0x10));
  ASSERT_TRUE(pack::Restyle(stem, "heavy"));
  EXPECT_EQ(stem['l' * 16 + 5], 0x18);
  // Frames stay as drawn.
  std::vector<uint8_t> frame = SetWith(0xB3, std::vector<uint8_t>(16, 0x10));
  ASSERT_TRUE(pack::Restyle(frame, "heavy"));
  EXPECT_EQ(frame[0xB3 * 16 + 5], 0x10);
  EXPECT_FALSE(pack::Restyle(frame, "wobbly"));
}

TEST(FontStyles, SlantKeepsStrokesJoinedAndWhole) {
  struct Case {
    const char* name;
    uint8_t row;
  } cases[] = {{"a stem in the middle", 0x10},
               {"a stem at the left edge", 0x80},
               {"a stem at the right edge", 0x01},
               {"stems at both edges", 0x81}};
  for (const auto& c : cases) {
    std::vector<uint8_t> set = SetWith('I', std::vector<uint8_t>(16, c.row));
    ASSERT_TRUE(pack::Restyle(set, "slanted"));
    const uint8_t* g = &set['I' * 16];
    int before = 0, after = 0;
    for (int y = 0; y < 16; ++y) {
      before += __builtin_popcount(c.row);
      after += __builtin_popcount(g[y]);
    }
    EXPECT_GE(after, before) << c.name << ": dots lost over the edge";
    // Each row's dots touch the next row's upright (same column), not only at a corner.
    for (int y = 0; y + 1 < 16; ++y) EXPECT_NE(g[y] & g[y + 1], 0) << c.name << ", row " << y;
  }
}

}  // namespace
