#include "magazine/navigation/tall_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "magazine/issue/current_issue.h"
#include "magazine/issue/screens.h"
#include "tests/navigation/screen_capture.h"
#include "tests/support/machine_fixture.h"

namespace {

// An image whose every row can be told apart: the attribute of each cell is its row number.
std::vector<uint8_t> NumberedImage(int rows) {
  std::vector<uint8_t> image(static_cast<size_t>(rows) * 160);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < 80; ++c) {
      image[static_cast<size_t>(r * 160 + c * 2)] = static_cast<uint8_t>('A' + (r + c) % 26);
      image[static_cast<size_t>(r * 160 + c * 2 + 1)] = static_cast<uint8_t>(r);
    }
  return image;
}

class TallScreenTest : public MachineTest {
 protected:
  // Views tall screen `index` (its own last position, a numbered image of its height) with one
  // key a wait, then Esc; returns the top image row shown at each wait.
  std::vector<int> View(int index, const std::string& keys) {
    image = NumberedImage(CurrentIssue().tallScreens[index].rows);
    navtest::KeyFeeder feeder = navtest::KeyFeeder::Typing(keys + " esc");
    machine->setFrontEnd(&feeder);
    ViewTallScreen({image.data(), TallScreenOf(index).lastPosition});
    machine->setFrontEnd(nullptr);
    std::vector<int> tops;
    for (const navtest::Page& p : feeder.pages) {
      int top = p.attr(1, 1);
      // Every row on screen is the image's, cell for cell.
      for (int r = 1; r <= 25; ++r)
        EXPECT_EQ(0, std::memcmp(machinePage(p, r).data(),
                                 &image[static_cast<size_t>(top + r - 1) * 160], 160))
            << "screen row " << r << " with top " << top;
      tops.push_back(top);
    }
    return tops;
  }
  static std::string machinePage(const navtest::Page& p, int row) {
    std::string cells;
    for (int c = 1; c <= 80; ++c) {
      cells += p.row(row)[static_cast<size_t>(c - 1)];
      cells += static_cast<char>(p.attr(c, row));
    }
    return cells;
  }
  std::vector<uint8_t> image;
};

TEST_F(TallScreenTest, KeysMoveTheFirstPieceWithinItsRows) {
  struct Step {
    const char* key;
    int top;  // the image row on screen row 1 afterwards
  };
  const Step steps[] = {// At the top nothing goes further up.
                        {"home", 0},
                        {"pgup", 0},
                        {"up", 0},
                        {"pgdn", 25},
                        {"pgdn", 50},
                        {"pgdn", 57},
                        // At the last position nothing goes further down.
                        {"end", 57},
                        {"down", 57},
                        {"pgdn", 57},
                        {"up", 56},
                        {"pgup", 31},
                        {"home", 0},
                        {"end", 57},
                        {"pgup", 32},
                        {"pgdn", 57},
                        // The letters that share the keys' values, either case.
                        {"g", 0},
                        {"q", 25},
                        {"p", 26},
                        {"P", 27},
                        {"h", 26},
                        {"H", 25},
                        {"o", 57},
                        {"i", 32},
                        {"I", 7},
                        {"G", 0},
                        {"O", 57},
                        {"Q", 57},
                        // Other keys only redraw.
                        {"5", 57},
                        {"f1", 57},
                        {"x", 57},
                        {"alt-s", 57}};
  std::string keys;
  for (const Step& s : steps) keys += std::string(s.key) + " ";
  std::vector<int> tops = View(0, keys);
  ASSERT_EQ(tops.size(), std::size(steps) + 1);
  EXPECT_EQ(tops[0], 0);
  for (size_t i = 0; i < std::size(steps); ++i)
    EXPECT_EQ(tops[i + 1], steps[i].top) << "after " << steps[i].key << " (step " << i << ")";
}

TEST_F(TallScreenTest, PageMovesStopAtTheEnds) {
  struct Case {
    int from;
    const char* key;
    int to;
  };
  const Case cases[] = {{32, "pgdn", 57}, {40, "pgdn", 57}, {25, "pgdn", 50},
                        {20, "pgup", 0},  {26, "pgup", 1},  {56, "down", 57}};
  for (const Case& c : cases) {
    std::string keys;
    for (int i = 0; i < c.from; ++i) keys += "down ";
    std::vector<int> tops = View(0, keys + c.key);
    ASSERT_EQ(tops.size(), static_cast<size_t>(c.from + 2));
    EXPECT_EQ(tops[static_cast<size_t>(c.from)], c.from);
    EXPECT_EQ(tops.back(), c.to) << c.key << " from " << c.from;
  }
}

TEST_F(TallScreenTest, EachPieceEndsOnItsLastPageAndTheSecondHidesItsBlankLastRow) {
  const int lastTops[] = {57, 84, 41, 60};
  for (int i = 0; i < 4; ++i) {
    std::vector<int> tops = View(i, "end down pgdn end o q p");
    for (size_t k = 1; k < tops.size(); ++k) EXPECT_EQ(tops[k], lastTops[i]) << "piece " << i + 1;
    EXPECT_LE(tops.back() + 25, CurrentIssue().tallScreens[i].rows);
  }
  // The second piece's 110th row (image row 109) is never on screen: its last page ends on 109.
  std::vector<int> tops = View(1, "end up end pgup pgdn down");
  for (int top : tops) EXPECT_LE(top + 24, 108);
}

TEST_F(TallScreenTest, EscAndEnterBothEndTheViewerAndNothingElseDoes) {
  for (const char* end : {"esc", "enter"}) {
    image = NumberedImage(CurrentIssue().tallScreens[2].rows);
    navtest::KeyFeeder feeder =
        navtest::KeyFeeder::Typing(std::string("x space f1 alt-s tab 1 ") + end);
    machine->setFrontEnd(&feeder);
    ViewTallScreen({image.data(), TallScreenOf(2).lastPosition});
    machine->setFrontEnd(nullptr);
    // Seven keys read, each after a wait, and the viewer returned on the last one.
    EXPECT_EQ(feeder.pages.size(), 7u) << end;
    EXPECT_FALSE(machine->closing()) << end;
  }
}

TEST_F(TallScreenTest, RequestScreenWaitsUnderItsArtOnTheTopRow) {
  for (const char* end : {"esc", "enter"}) {
    navtest::KeyFeeder feeder = navtest::KeyFeeder::Typing(std::string("x down 3 ") + end);
    machine->setFrontEnd(&feeder);
    MoveCursor(10, 12);
    ShowRequestScreen();
    machine->setFrontEnd(nullptr);
    EXPECT_FALSE(machine->closing()) << end;
    ASSERT_FALSE(feeder.pages.empty());
    const navtest::Page& shown = feeder.pages.back();
    EXPECT_EQ(shown.cursorRow, 1);
    // The art covers the page; only the prompt's place on row 1 may differ.
    for (int r = 2; r <= 25; ++r)
      EXPECT_EQ(0, std::memcmp(machinePage(shown, r).data(), &RequestScreen()[(r - 1) * 160], 160))
          << "row " << r;
  }
}

}  // namespace
