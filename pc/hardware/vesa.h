#pragma once
// VESA graphics of the virtual VGA: mode 101h, 640x480 with one DAC index a pixel, seen by the
// program through a 64 KB window at A000h that the VBE window function moves over video memory.
#include <cstdint>
#include <vector>

namespace pc {

inline constexpr int kVesaWidth = 640;
inline constexpr int kVesaHeight = 480;
inline constexpr uint32_t kVesaWindowBytes = 0x10000;
inline constexpr uint16_t kVesaWindowSegment = 0xA000;

// VBE status words (AX on return): AL 4Fh = function supported, AH 0 = done, 1 = failed.
inline constexpr uint16_t kVbeOk = 0x004F;
inline constexpr uint16_t kVbeFailed = 0x014F;

// Where the video BIOS keeps its window function (segment:offset as a far pointer).
inline constexpr uint32_t kVbeWindowFunction = 0xC0004E00u;

struct VesaVideo {
  // The visible page, row by row. Memory past it is not kept: writes there are lost.
  std::vector<uint8_t> memory = std::vector<uint8_t>(kVesaWidth * kVesaHeight, 0);

  // What the card offers; tests and front ends may change it before the program runs.
  bool biosPresent = true;      // no VBE BIOS: the VBE calls come back unanswered
  bool mode101 = true;          // mode 101h in the card's mode list
  uint16_t granularityKb = 64;  // window granularity reported in the mode information
  uint16_t bytesPerLine = kVesaWidth;

  // Window A: its position over video memory in granularity units, and how often it moved.
  uint16_t windowPosition = 0;
  uint32_t windowMoves = 0;

  uint32_t windowBase() const {
    return static_cast<uint32_t>(windowPosition) * (granularityKb ? granularityKb : 64u) * 1024u;
  }
  // A mode set's effect on the card: window A at 0, memory blank unless kept.
  void enterMode(bool keepMemory);

  // VBE 4F01h for `mode`: the 256-byte mode information block. Returns AX.
  uint16_t modeInformation(uint16_t mode, uint8_t block[256]) const;
  // A far call of the window function with BH (0 set, 1 get), BL (0 window A, 1 window B) and DX
  // (position in granularity units). Returns AX; a get puts the position into `position`.
  uint16_t callWindowFunction(uint32_t entry, uint8_t bh, uint8_t bl, uint16_t& position);

  // Bytes through the window at A000h:offset; what falls outside the window or the page is lost
  // (stores) or reads as 0 (loads).
  void store(uint16_t offset, const uint8_t* bytes, uint32_t count);
  void store(uint16_t offset, uint8_t byte) { store(offset, &byte, 1); }
  uint8_t load(uint16_t offset) const;
};

}  // namespace pc
