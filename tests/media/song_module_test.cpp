#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "magazine/issue/song.h"

namespace {

constexpr size_t kInstruments = 128 * 12, kOrders = 51, kPattern = 64 * 9 * 2;

const uint8_t* Pattern(int p) {
  return SongModule() + kInstruments + kOrders + p * kPattern;
}

TEST(SongModule, HasTheLayoutOfAnHscModuleOfFourteenPatterns) {
  ASSERT_EQ(SongModuleSize(), 17715u);
  ASSERT_EQ(SongModuleSize(), kInstruments + kOrders + 14 * kPattern);
  for (int i = 0; i < 128; ++i) {
    bool used = false;
    for (int b = 0; b < 12; ++b) used |= SongModule()[i * 12 + b] != 0;
    EXPECT_EQ(used, i <= 8) << "instrument " << i;
  }
  // The song's form: intro, two verses and choruses, the break, the bridge, the chorus a step
  // up twice and the outro, which leads back into the intro.
  std::vector<uint8_t> order = {0, 1, 2, 3,  13, 3, 4, 5, 6,  2, 3,  13, 3,
                                4, 5, 6, 11, 11, 7, 8, 9, 10, 9, 10, 12};
  while (order.size() < kOrders - 1) order.push_back(0xFF);
  order.push_back(0);
  EXPECT_EQ(
      std::vector<uint8_t>(SongModule() + kInstruments, SongModule() + kInstruments + kOrders),
      order);
}

TEST(SongModule, NotesAndEffectsAreOnesThePlayerKnows) {
  // Notes 1-96 or key off; no note changes a channel's instrument; the only effect sets an
  // operator's level (Ax carrier, Bx modulator).
  std::set<int> leveledChannels;
  for (int p = 0; p < 14; ++p)
    for (int cell = 0; cell < 64 * 9; ++cell) {
      uint8_t note = Pattern(p)[cell * 2], effect = Pattern(p)[cell * 2 + 1];
      EXPECT_TRUE(note <= 96 || note == 0x7F) << "pattern " << p << " cell " << cell;
      EXPECT_TRUE(effect == 0 || (effect & 0xE0) == 0xA0) << "pattern " << p << " cell " << cell;
      if (effect) leveledChannels.insert(cell % 9);
    }
  // A channel whose level is ever set sets it with every note, so the song's second and later
  // passes sound like the first.
  for (int p = 0; p < 14; ++p)
    for (int cell = 0; cell < 64 * 9; ++cell) {
      uint8_t note = Pattern(p)[cell * 2], effect = Pattern(p)[cell * 2 + 1];
      if (leveledChannels.count(cell % 9) && note >= 1 && note <= 96) {
        EXPECT_NE(effect, 0) << "pattern " << p << " cell " << cell;
      }
    }
}

TEST(SongModule, EveryPatternHasMusicInIt) {
  for (int p = 0; p < 14; ++p) {
    int notes = 0;
    for (int cell = 0; cell < 64 * 9; ++cell) notes += Pattern(p)[cell * 2] != 0;
    EXPECT_GT(notes, 32) << "pattern " << p;
  }
}

}  // namespace
