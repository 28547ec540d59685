/*
 * Runs two allocators: a list of paragraph blocks ordered by segment, and a byte heap that grows
 * from the end of the program image towards kTopSegment. load resets both and puts the program's
 * block at index 0, which is why the gap searches start behind it and release refuses it. Freed
 * heap spans stay sorted and merged below heapTop_ and are tried before the top is raised.
 */
#include "pc/dos/memory.h"

#include <algorithm>

namespace pc {

namespace {
// DOS, its drivers and the resident part of the interpreter sit below the program; the image
// holds the program with its stored screens, song, data and stack.
constexpr uint16_t kDefaultPsp = 0x0B2E;
constexpr uint32_t kDefaultImageBytes = 165'040;
constexpr uint32_t kGranule = 8;
}  // namespace

Memory::Memory() {
  load(kDefaultPsp, kDefaultImageBytes);
}

void Memory::load(uint16_t psp, uint32_t imageBytes) {
  blocks_.clear();
  heapFree_.clear();
  arenaDestroyed_ = false;
  psp_ = psp;
  // The program's block fills everything up to the top, so allocate finds no gap until resize
  // shrinks it.
  blocks_.push_back({psp, static_cast<uint16_t>(kTopSegment - psp)});
  // Prefix plus image, rounded up to paragraphs: the default gives (256 + 165040 + 15) / 16 =
  // 10331, which puts the heap at segment 0x3389.
  uint32_t imageParagraphs = (256 + imageBytes + 15) / 16;
  heapOrg_ = heapTop_ = (static_cast<uint32_t>(psp) + imageParagraphs) * 16;
  heapEnd_ = static_cast<uint32_t>(kTopSegment) * 16;
}

int Memory::find(uint16_t segment) const {
  for (size_t i = 0; i < blocks_.size(); ++i)
    if (blocks_[i].segment == segment) return static_cast<int>(i);
  return -1;
}

uint16_t Memory::roomAfter(size_t index) const {
  // Up to the next block's control paragraph, or to the top of memory.
  uint32_t limit = index + 1 < blocks_.size() ? blocks_[index + 1].segment - 1u : kTopSegment;
  return static_cast<uint16_t>(limit - blocks_[index].segment);
}

uint16_t Memory::largestFree() const {
  // The gaps above the program's block; nothing below it is the program's to hand out.
  uint32_t best = 0;
  for (size_t i = 1; i <= blocks_.size(); ++i) {
    uint32_t gapStart = blocks_[i - 1].segment + blocks_[i - 1].paragraphs;
    uint32_t gapEnd = i < blocks_.size() ? blocks_[i].segment - 1u : kTopSegment;
    // One paragraph of each gap goes to the control block, so a gap from 0x5000 to 0x5010 offers
    // 15. The test also keeps the unsigned subtraction from wrapping when blocks adjoin.
    if (gapEnd > gapStart + 1) best = std::max(best, gapEnd - gapStart - 1);
  }
  return static_cast<uint16_t>(best);
}

uint16_t Memory::allocate(uint16_t paragraphs, uint16_t& segment, uint16_t& largest) {
  largest = largestFree();
  if (arenaDestroyed_) return kErrArenaDestroyed;
  for (size_t i = 1; i <= blocks_.size(); ++i) {
    uint32_t gapStart = blocks_[i - 1].segment + blocks_[i - 1].paragraphs;
    uint32_t gapEnd = i < blocks_.size() ? blocks_[i].segment - 1u : kTopSegment;
    if (gapEnd >= gapStart + 1 + paragraphs && paragraphs > 0) {
      segment = static_cast<uint16_t>(gapStart + 1);
      // First fit; inserting at i keeps the list ordered by segment, which the gap arithmetic
      // depends on.
      blocks_.insert(blocks_.begin() + static_cast<long>(i), Block{segment, paragraphs});
      largest = largestFree();
      return 0;
    }
  }
  return kErrInsufficient;
}

uint16_t Memory::release(uint16_t segment) {
  if (arenaDestroyed_) return kErrArenaDestroyed;
  int i = find(segment);
  if (i <= 0) return kErrInvalidBlock;  // the program's own block stays until it ends
  blocks_.erase(blocks_.begin() + i);
  return 0;
}

uint16_t Memory::resize(uint16_t segment, uint16_t paragraphs, uint16_t& largest) {
  largest = 0;
  if (arenaDestroyed_) return kErrArenaDestroyed;
  int i = find(segment);
  if (i < 0) return kErrInvalidBlock;
  uint16_t room = roomAfter(static_cast<size_t>(i));
  // Set before the check, so a refused caller learns how far the block could grow; the block
  // itself is then unchanged.
  largest = room;
  if (paragraphs > room) return kErrInsufficient;
  blocks_[static_cast<size_t>(i)].paragraphs = paragraphs;
  return 0;
}

uint16_t Memory::blockParagraphs(uint16_t segment) const {
  int i = find(segment);
  return i < 0 ? 0 : blocks_[static_cast<size_t>(i)].paragraphs;
}

bool Memory::heapAllocate(uint32_t bytes, uint32_t& address) {
  // A request of 0 counts as 1 and sizes round up to the granule, so 13 becomes 16. heapRelease
  // rounds alike and must be given the same size, since no size is stored with the block.
  uint32_t n = (std::max<uint32_t>(bytes, 1) + kGranule - 1) / kGranule * kGranule;
  for (size_t i = 0; i < heapFree_.size(); ++i) {
    if (heapFree_[i].bytes < n) continue;
    address = heapFree_[i].address;
    // Taking the low end of the span leaves the remainder in its place, so the order by address
    // holds.
    heapFree_[i].address += n;
    heapFree_[i].bytes -= n;
    if (heapFree_[i].bytes == 0) heapFree_.erase(heapFree_.begin() + static_cast<long>(i));
    return true;
  }
  if (heapEnd_ - heapTop_ < n) return false;
  address = heapTop_;
  heapTop_ += n;
  return true;
}

void Memory::heapRelease(uint32_t address, uint32_t bytes) {
  uint32_t n = (std::max<uint32_t>(bytes, 1) + kGranule - 1) / kGranule * kGranule;
  if (address < heapOrg_ || address + n > heapTop_) return;
  auto at = std::lower_bound(heapFree_.begin(), heapFree_.end(), address,
                             [](const Span& s, uint32_t a) { return s.address < a; });
  at = heapFree_.insert(at, Span{address, n});
  // The following span is merged first, then the preceding one, so filling a hole between two free
  // spans leaves a single span.
  if (at + 1 != heapFree_.end() && at->address + at->bytes == (at + 1)->address) {
    at->bytes += (at + 1)->bytes;
    heapFree_.erase(at + 1);
  }
  if (at != heapFree_.begin() && (at - 1)->address + (at - 1)->bytes == at->address) {
    (at - 1)->bytes += at->bytes;
    at = heapFree_.erase(at) - 1;
  }
  // A free block that reaches the top gives its room back to the top.
  if (!heapFree_.empty() && heapFree_.back().address + heapFree_.back().bytes == heapTop_) {
    // Merging is done by now, so only the last span can touch the top and one check is enough.
    heapTop_ = heapFree_.back().address;
    heapFree_.pop_back();
  }
}

uint32_t Memory::heapFreeBytes() const {
  uint32_t total = heapEnd_ - heapTop_;
  for (const Span& s : heapFree_) total += s.bytes;
  return total;
}

}  // namespace pc
