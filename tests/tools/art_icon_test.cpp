// velk-art's icons: an area of cells at the display's 4:3 shape, centred in a black square.
#include <gtest/gtest.h>

#include "tools/art/art_canvas.h"
#include "tools/art/icon.h"

namespace {
std::vector<uint8_t> Screen() {
  std::vector<uint8_t> cells = art::BlankRows(art::kScreenRows);
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 4; ++column) {
      cells[static_cast<size_t>(row * art::kRowBytes + column * 2)] = 0xDB;  // full block
      cells[static_cast<size_t>(row * art::kRowBytes + column * 2 + 1)] = 0x0C;
    }
  }
  return cells;
}

uint32_t Pixel(const pc::Frame& f, int x, int y) {
  const uint8_t* p = &f.rgb[(static_cast<size_t>(y) * f.width + x) * 3];
  return static_cast<uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
}
}  // namespace

TEST(ArtIcon, AnAreaKeepsTheDisplaysShapeCentredOnBlack) {
  const uint32_t kLightRed = 0xFF5555, kBlack = 0;
  // Four cells by two are 36x32 pixels, shown 36 wide and 43 tall: bars left and right.
  pc::Frame icon = art::IconPicture(Screen(), {1, 4, 1, 2}, 64);
  ASSERT_EQ(icon.width, 64);
  ASSERT_EQ(icon.height, 64);
  EXPECT_EQ(Pixel(icon, 32, 0), kLightRed);
  EXPECT_EQ(Pixel(icon, 32, 63), kLightRed);
  EXPECT_EQ(Pixel(icon, 7, 32), kLightRed);
  EXPECT_EQ(Pixel(icon, 56, 32), kLightRed);
  EXPECT_EQ(Pixel(icon, 4, 32), kBlack);
  EXPECT_EQ(Pixel(icon, 59, 32), kBlack);
  // Eight cells by two are shown wider than tall: bars above and below, the blank cells black.
  icon = art::IconPicture(Screen(), {1, 8, 1, 2}, 64);
  EXPECT_EQ(Pixel(icon, 10, 32), kLightRed);
  EXPECT_EQ(Pixel(icon, 50, 32), kBlack);
  EXPECT_EQ(Pixel(icon, 10, 10), kBlack);
}
