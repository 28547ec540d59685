/*
 * Checks the two allocators of pc::Memory on a freshly loaded program: the heap, counted in bytes
 * between heapOrg and heapEnd, and the DOS blocks, counted in 16-byte paragraphs.
 */
#include "pc/dos/memory.h"

#include <gtest/gtest.h>

TEST(Memory, TheHeapCountsFreeBlocksBelowTheTopAndTheRoomAbove) {
  pc::Memory m;
  m.load(0x1000, 0x8000);
  uint32_t all = m.heapFreeBytes();
  EXPECT_EQ(all, m.heapEnd() - m.heapOrg());
  // Sizes are rounded up to a multiple of 8: 4000 stays, 100 takes 104 and 10 takes 16.
  uint32_t a = 0, b = 0, c = 0;
  ASSERT_TRUE(m.heapAllocate(4000, a));
  ASSERT_TRUE(m.heapAllocate(100, b));
  ASSERT_TRUE(m.heapAllocate(10, c));
  EXPECT_EQ(m.heapFreeBytes(), all - 4000 - 104 - 16);
  m.heapRelease(a, 4000);
  EXPECT_EQ(m.heapFreeBytes(), all - 104 - 16);
  EXPECT_EQ(m.heapTop(), c + 16);  // a hole below the top does not lower it
  uint32_t again = 0;
  ASSERT_TRUE(m.heapAllocate(3000, again));
  EXPECT_EQ(again, a);  // the hole is used first
  // The 1000 bytes left of the hole have to join their neighbours too, or the top would not get
  // back to heapOrg.
  m.heapRelease(c, 10);
  m.heapRelease(b, 100);
  m.heapRelease(again, 3000);
  EXPECT_EQ(m.heapTop(), m.heapOrg());
  EXPECT_EQ(m.heapFreeBytes(), all);
  EXPECT_FALSE(m.heapAllocate(all + 1, a));
}

TEST(Memory, BlocksShrinkGrowAndAreRefusedAsDosRefusesThem) {
  pc::Memory m;
  m.load(0x1000, 0x8000);
  uint16_t largest = 0, seg = 0;
  EXPECT_EQ(m.allocate(16, seg, largest), pc::Memory::kErrInsufficient);  // the program has it all
  ASSERT_EQ(m.resize(0x1000, 0x2000, largest), 0);
  // The program now ends at 0x3000. The next block's header takes that paragraph, so 0x6FFF are
  // free and the child starts at 0x3001.
  EXPECT_EQ(m.largestFree(), 0xA000 - 0x3000 - 1);
  ASSERT_EQ(m.allocate(0x100, seg, largest), 0);
  EXPECT_EQ(seg, 0x3001);
  // The child's block behind the program's stops it from growing back.
  EXPECT_EQ(m.resize(0x1000, 0xA000 - 0x1000, largest), pc::Memory::kErrInsufficient);
  EXPECT_EQ(largest, 0x2000);
  EXPECT_EQ(m.release(seg), 0);
  EXPECT_EQ(m.resize(0x1000, 0xA000 - 0x1000, largest), 0);
  EXPECT_EQ(m.resize(0x2222, 1, largest), pc::Memory::kErrInvalidBlock);
  m.destroyArena();
  EXPECT_EQ(m.resize(0x1000, 0x100, largest), pc::Memory::kErrArenaDestroyed);
}
