// Every stored screen gives back the page its art in content/screens shows.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "formats/crunched/crunched_screen.h"
#include "magazine/issue/current_issue.h"
#include "magazine/issue/screens.h"
#include "magazine/navigation/tall_screen.h"
#include "tools/art/art_reader.h"

namespace {
std::string Art(const char* name) {
  return std::string(VELK_CONTENT_DIR) + "/screens/" + name + ".ans";
}

// Walks the code as the decoder does; counts new-line codes, not operands that happen to be 24.
struct CodeShape {
  int newLines = 0;
  bool opensWithColours = false;
};
CodeShape Shape(const uint8_t* code, size_t size) {
  CodeShape s;
  s.opensWithColours = size >= 2 && code[0] <= 15 && code[1] >= 16 && code[1] <= 23;
  for (size_t i = 0; i < size; ++i) {
    uint8_t b = code[i];
    if (b == 24)
      ++s.newLines;
    else if (b == 25)
      i += 1;
    else if (b == 26)
      i += 2;
  }
  return s;
}
}  // namespace

TEST(StoredScreens, CrunchedScreensDecodeToTheirArt) {
  struct Case {
    const char* art;
    const uint8_t* code;
    uint16_t size;
    int drawnRows;
  } cases[] = {{"intro", IntroScreen(), kIntroScreenSize, 25},
               {"closing", ClosingScreen(), kClosingScreenSize, 25},
               {"status", StatusScreen(), kStatusScreenSize, 23},
               {"help", HelpScreen(), kHelpScreenSize, 16}};
  for (const auto& c : cases) {
    std::vector<uint8_t> want = art::ReadArtFile(Art(c.art)).Rows(25, c.art);
    std::vector<uint8_t> page = art::BlankRows(25);
    DecodeCrunchedScreen(c.code, c.size, page.data());
    EXPECT_EQ(page, want) << c.art;

    CodeShape shape = Shape(c.code, c.size);
    EXPECT_EQ(shape.newLines, 25) << c.art;
    EXPECT_TRUE(shape.opensWithColours) << c.art;

    // Rows left for text drawn over the screen are not touched at all.
    std::vector<uint8_t> marked(4000, 0xEE);
    DecodeCrunchedScreen(c.code, c.size, marked.data());
    for (size_t i = static_cast<size_t>(c.drawnRows) * 160; i < 4000; ++i)
      ASSERT_EQ(marked[i], 0xEE) << c.art << " byte " << i;
  }
}

TEST(StoredScreens, StatusScreenDrawsTheMenuTagsPlaceAsSpaces) {
  std::vector<uint8_t> marked(4000, 0xEE);
  DecodeCrunchedScreen(StatusScreen(), kStatusScreenSize, marked.data());
  for (int row = 13; row <= 20; ++row)
    for (int column = 54; column <= 72; ++column)
      EXPECT_EQ(marked[static_cast<size_t>((row - 1) * 80 + column - 1) * 2], ' ')
          << column << "," << row;
}

TEST(StoredScreens, RawAndTallScreensAreTheirArt) {
  struct Case {
    const char* art;
    const uint8_t* bytes;
    int rows;
  } cases[] = {{"notes", NotesScreen(), 25},
               {"contact", ContactScreen(), 25},
               {"greetings", GreetingsScreen(), 25},
               {"article_header", ArticleHeaderScreen(), 25},
               {"request", RequestScreen(), 25},
               {"tall1", TallScreenOf(0).image, CurrentIssue().tallScreens[0].rows},
               {"tall2", TallScreenOf(1).image, CurrentIssue().tallScreens[1].rows},
               {"tall3", TallScreenOf(2).image, CurrentIssue().tallScreens[2].rows},
               {"tall4", TallScreenOf(3).image, CurrentIssue().tallScreens[3].rows}};
  for (const auto& c : cases) {
    std::vector<uint8_t> want = art::ReadArtFile(Art(c.art)).Rows(c.rows, c.art);
    ASSERT_EQ(want.size(), static_cast<size_t>(c.rows) * 160) << c.art;
    EXPECT_EQ(std::memcmp(c.bytes, want.data(), want.size()), 0) << c.art;
  }
}

// The tall pieces are drawn, not filled: no row the reader scrolls past repeats the one above it,
// every column of the 80 carries some of the art, and the last row End shows is drawn too, so the
// piece never ends on a blank foot. The second piece's last row, which the viewer never shows,
// stays blank.
TEST(StoredScreens, TallScreensRepeatNoRowAndUseTheWholeWidth) {
  const uint8_t* pieces[4] = {TallScreenOf(0).image, TallScreenOf(1).image, TallScreenOf(2).image,
                              TallScreenOf(3).image};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("tall" + std::to_string(i + 1));
    const uint8_t* art = pieces[i];
    int shown =
        i == 1 ? CurrentIssue().tallScreens[i].rows - 1 : CurrentIssue().tallScreens[i].rows;
    for (int row = 1; row < shown; ++row)
      EXPECT_NE(std::memcmp(art + row * 160, art + (row - 1) * 160, 160), 0) << "row " << row + 1;
    for (int column = 0; column < 80; ++column) {
      bool drawn = false;
      for (int row = 0; row < shown && !drawn; ++row) {
        const uint8_t* cell = art + row * 160 + column * 2;
        drawn = cell[0] != ' ' || (cell[1] & 0x70) != 0;
      }
      EXPECT_TRUE(drawn) << "column " << column + 1;
    }
    bool footDrawn = false;
    for (int column = 0; column < 80 && !footDrawn; ++column) {
      const uint8_t* cell = art + (shown - 1) * 160 + column * 2;
      footDrawn = cell[0] != ' ' || (cell[1] & 0x70) != 0;
    }
    EXPECT_TRUE(footDrawn) << "row " << shown << ", the last one End shows, is blank";
  }
  for (int column = 0; column < 80; ++column) {
    const uint8_t* cell = TallScreenOf(1).image + 109 * 160 + column * 2;
    EXPECT_TRUE(cell[0] == ' ' && (cell[1] & 0x70) == 0) << "column " << column + 1;
  }
}

// The tall pieces are cut in half blocks, not filled with shades: of the cells that show something,
// at least a fifth are half blocks (the stair-steps of their curves and edges) and at most two
// fifths shade blocks (edges and textures); a piece dithered in shades fails.
TEST(StoredScreens, TallScreensAreDrawnInHalfBlocksNotShades) {
  ASSERT_EQ(TallScreenCount(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE("tall" + std::to_string(i + 1));
    const uint8_t* piece = TallScreenOf(i).image;
    int inked = 0, half = 0, shade = 0;
    for (int cell = 0; cell < CurrentIssue().tallScreens[i].rows * 80; ++cell) {
      uint8_t ch = piece[cell * 2], attr = piece[cell * 2 + 1];
      bool blank = (ch == ' ' || ch == 0 || ch == 0xFF || (attr & 0x0F) == 0) && (attr & 0x70) == 0;
      if (blank) continue;
      ++inked;
      half += ch == 0xDC || ch == 0xDF || ch == 0xDD || ch == 0xDE;
      shade += ch >= 0xB0 && ch <= 0xB2;
    }
    ASSERT_GT(inked, 0);
    EXPECT_GE(half * 5, inked) << half << " half blocks of " << inked << " inked cells";
    EXPECT_LE(shade * 5, inked * 2) << shade << " shade blocks of " << inked << " inked cells";
  }
}
