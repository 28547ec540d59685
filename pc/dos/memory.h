#pragma once
// Conventional memory as DOS hands it out (paragraphs of 16 bytes below 640 KB, functions 48h,
// 49h and 4Ah), and the heap inside the running program's own block.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pc {

class Memory {
 public:
  static constexpr uint16_t kTopSegment = 0xA000;  // 640 KB
  static constexpr uint16_t kErrArenaDestroyed = 7;
  static constexpr uint16_t kErrInsufficient = 8;
  static constexpr uint16_t kErrInvalidBlock = 9;

  Memory();
  // The program is loaded at `psp`: its prefix and image (code, data, stack) of `imageBytes`, then
  // the heap up to the end of the block, which takes all the memory there is.
  void load(uint16_t psp, uint32_t imageBytes);

  // DOS: allocate (48h), free (49h), resize (4Ah). `largest` tells the biggest block possible.
  uint16_t allocate(uint16_t paragraphs, uint16_t& segment, uint16_t& largest);
  uint16_t release(uint16_t segment);
  uint16_t resize(uint16_t segment, uint16_t paragraphs, uint16_t& largest);
  uint16_t largestFree() const;
  uint16_t blockParagraphs(uint16_t segment) const;  // 0 when no block starts there

  uint16_t psp() const { return psp_; }
  // The heap, in linear byte addresses. Blocks are handed out in multiples of 8 bytes.
  uint32_t heapOrg() const { return heapOrg_; }
  uint32_t heapTop() const { return heapTop_; }
  uint32_t heapEnd() const { return heapEnd_; }
  bool heapAllocate(uint32_t bytes, uint32_t& address);
  void heapRelease(uint32_t address, uint32_t bytes);
  // The free blocks below the heap top plus the room between the heap top and the heap end.
  uint32_t heapFreeBytes() const;

  // For tests: what a program that overwrites DOS's memory chain leaves behind.
  void destroyArena() { arenaDestroyed_ = true; }

 private:
  struct Block {
    uint16_t segment;  // first paragraph after its control block
    uint16_t paragraphs;
  };
  struct Span {
    uint32_t address;
    uint32_t bytes;
  };
  int find(uint16_t segment) const;
  uint16_t roomAfter(std::size_t index) const;  // paragraphs block `index` could grow to
  std::vector<Block> blocks_;                   // by segment
  std::vector<Span> heapFree_;                  // by address, merged
  uint16_t psp_ = 0;
  uint32_t heapOrg_ = 0, heapTop_ = 0, heapEnd_ = 0;
  bool arenaDestroyed_ = false;
};

}  // namespace pc
