#include "magazine/screen/screen_slots.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

#include "magazine/screen/delays.h"
#include "runtime/dos_process.h"
#include "runtime/run_error.h"
#include "runtime/video_bios.h"

namespace {

struct ScreenSlot {
  uint8_t cells[runtime::kPageBytes];
  runtime::CursorPosition cursor;
  runtime::CursorShape shape;
  uint32_t heapAddress = 0;  // the slot's 4,000 bytes on the program's heap
};
constexpr uint32_t kSlotHeapBytes = runtime::kPageBytes;
std::array<std::unique_ptr<ScreenSlot>, 11> Slots;

ScreenSlot* Slot(int n) {
  return n >= 1 && n <= 10 ? Slots[static_cast<size_t>(n)].get() : nullptr;
}

}  // namespace

void StartTextWindowKit() {
  for (auto& s : Slots) s.reset();
}

void SaveScreen(int slot) {
  if (slot < 1 || slot > 10) return;
  auto& s = Slots[static_cast<size_t>(slot)];
  if (!s) {
    // A slot in use holds its copy on the heap, as the text-window kit's did.
    uint32_t address = 0;
    if (!runtime::GetMem(kSlotHeapBytes, address)) RaiseRunError(kHeapOverflow, VELK_HERE);
    s = std::make_unique<ScreenSlot>();
    s->heapAddress = address;
  }
  std::memcpy(s->cells, runtime::TextMemory(), runtime::kPageBytes);
  s->cursor = runtime::GetCursorPosition();
  s->shape = runtime::GetCursorShape();
}

namespace {
void RestoreCursor(const ScreenSlot& s) {
  runtime::SetCursorPosition(s.cursor);
  runtime::SetCursorShape(s.shape);
}
}  // namespace

void RestoreScreen(int slot) {
  ScreenSlot* s = Slot(slot);
  if (!s) return;
  std::memcpy(runtime::TextMemory(), s->cells, runtime::kPageBytes);
  RestoreCursor(*s);
}

void SlideInScreen(int slot, int effect) {
  ScreenSlot* s = Slot(slot);
  if (!s) return;
  uint8_t* page = runtime::TextMemory();
  constexpr int kRowBytes = runtime::kColumns * 2;
  switch (effect) {
    case kFromBottom:  // the slot's top k rows on the bottom k rows
    case kFromTop:     // its bottom k rows on the top k rows
      for (int k = 1; k <= runtime::kRows; ++k) {
        int rows = k * kRowBytes;
        if (effect == kFromBottom)
          std::memcpy(page + runtime::kPageBytes - rows, s->cells, static_cast<size_t>(rows));
        else
          std::memcpy(page, s->cells + runtime::kPageBytes - rows, static_cast<size_t>(rows));
        DelayMs(50);
      }
      break;
    case kFromRight:  // its left k columns on the right k columns
    case kFromLeft:   // its right k columns on the left k columns
      for (int k = 1; k <= runtime::kColumns; ++k)
        for (int row = 0; row < runtime::kRows; ++row) {
          uint8_t* line = page + row * kRowBytes;
          const uint8_t* from = s->cells + row * kRowBytes;
          if (effect == kFromRight)
            std::memcpy(line + (runtime::kColumns - k) * 2, from, static_cast<size_t>(k) * 2);
          else
            std::memcpy(line, from + (runtime::kColumns - k) * 2, static_cast<size_t>(k) * 2);
        }
      break;
    default:
      break;  // copies nothing
  }
  RestoreCursor(*s);
}

void DisposeScreen(int slot) {
  if (slot < 1 || slot > 10) return;
  auto& s = Slots[static_cast<size_t>(slot)];
  if (s) runtime::FreeMem(s->heapAddress, kSlotHeapBytes);
  s.reset();
}

bool ScreenSlotUsed(int slot) {
  return Slot(slot) != nullptr;
}
