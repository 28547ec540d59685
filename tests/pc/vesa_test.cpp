/*
 * Exercises the VESA side of the emulated PC: mode information, setting a mode, and the 64 KB
 * window through which programs reach a larger video page. Each case starts from a fresh
 * pc::Machine, so neither a window position nor page bytes carry over. The window tests first move
 * window A through the far-call entry, then store or load at offsets within it, and compare with
 * the flat page behind it.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "pc/bios/vbe.h"
#include "pc/machine.h"
#include "pc/raster.h"

namespace {

// The low byte comes first: bytes 01 A0 give 0xA001. Both bytes are promoted to int before the
// shift, so the high one is not lost.
uint16_t Word(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

TEST(Vesa, ModeInformationDescribesMode101) {
  for (uint16_t granularity : {64, 16, 4}) {
    SCOPED_TRACE(granularity);
    pc::Machine m;
    m.vesa.granularityKb = granularity;
    uint8_t block[256];
    // Filling with a nonzero value first lets the zero in byte 255 prove that the call wrote it.
    std::fill(std::begin(block), std::end(block), uint8_t{0xEE});
    ASSERT_EQ(pc::VbeModeInformation(m, 0x101, block), pc::kVbeOk);
    EXPECT_EQ(Word(block + 4), granularity);
    EXPECT_EQ(Word(block + 6), 64);      // window size
    EXPECT_EQ(Word(block + 8), 0xA000);  // window A segment
    // The far pointer is stored offset first, segment second, so the segment ends up in the upper
    // 16 bits.
    EXPECT_EQ(Word(block + 12) | static_cast<uint32_t>(Word(block + 14)) << 16,
              pc::kVbeWindowFunction);
    EXPECT_EQ(Word(block + 16), 640);  // bytes per line
    EXPECT_EQ(Word(block + 18), 640);
    EXPECT_EQ(Word(block + 20), 480);
    EXPECT_EQ(block[25], 8);   // bits per pixel
    EXPECT_EQ(block[255], 0);  // the rest of the block is blanked
  }
}

TEST(Vesa, StatusWordsOfMissingModesAndBios) {
  struct Case {
    bool bios, mode101;
    // Low byte 4F means the call is supported, and high byte 01 that it failed. Bit 15 of the mode
    // asks to keep memory, bit 14 for a linear frame buffer.
    uint16_t mode, infoStatus, setStatus;
  } cases[] = {
      {true, true, 0x101, 0x004F, 0x004F},
      {true, true, 0x8101, 0x004F, 0x004F},
      {true, true, 0x103, 0x014F, 0x014F},
      {true, false, 0x101, 0x014F, 0x014F},
      {false, true, 0x101, 0x4F01, 0x4F02},
      {true, true, 0x4101, 0x004F, 0x014F},  // no linear frame buffer
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    pc::Machine m;
    m.vesa.biosPresent = c.bios;
    m.vesa.mode101 = c.mode101;
    uint8_t block[256] = {};
    EXPECT_EQ(pc::VbeModeInformation(m, c.mode, block), c.infoStatus);
    EXPECT_EQ(pc::VbeSetMode(m, c.mode), c.setStatus);
    EXPECT_EQ(m.video.mode, c.setStatus == pc::kVbeOk ? pc::kModeVesa101 : pc::kModeText);
  }
}

TEST(Vesa, SetModeBlanksMemoryUnlessKeptAndPutsWindowAtZero) {
  for (bool keep : {false, true}) {
    pc::Machine m;
    m.vesa.memory[1000] = 9;
    m.vesa.windowPosition = 3;
    ASSERT_EQ(pc::VbeSetMode(m, static_cast<uint16_t>(keep ? 0x8101 : 0x101)), pc::kVbeOk);
    EXPECT_EQ(m.vesa.memory[1000], keep ? 9 : 0);
    EXPECT_EQ(m.vesa.windowPosition, 0);
    pc::Frame f;
    pc::Rasterize(m, 0, f);
    EXPECT_EQ(f.width, 640);
    EXPECT_EQ(f.height, 480);
  }
}

TEST(Vesa, WindowFunctionMovesWindowAOverMemory) {
  struct Case {
    uint16_t granularity, position;
    uint32_t base;
  } cases[] = {{64, 1, 65536}, {64, 4, 262144}, {4, 16, 65536}, {4, 75, 307200}, {16, 3, 49152}};
  // The base is position * granularity * 1024. Position 75 at 4 KB gives 307200, exactly 640 *
  // 480, so that window starts just past the page and takes the else branch.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    pc::Machine m;
    m.vesa.granularityKb = c.granularity;
    uint16_t pos = c.position;
    EXPECT_EQ(m.vesa.callWindowFunction(pc::kVbeWindowFunction, 0, 0, pos), pc::kVbeOk);
    uint8_t bytes[3] = {1, 2, 3};
    m.vesa.store(0, bytes, 3);
    if (c.base < m.vesa.memory.size()) {
      EXPECT_EQ(m.vesa.memory[c.base], 1);
      EXPECT_EQ(m.vesa.memory[c.base + 2], 3);
      EXPECT_EQ(m.vesa.load(1), 2);
    } else {
      EXPECT_EQ(m.vesa.load(1), 0);  // past the visible page nothing is kept
    }
    uint16_t got = 0;
    // Subfunction 1 reads the position back through the reference that subfunction 0 takes it
    // from.
    EXPECT_EQ(m.vesa.callWindowFunction(pc::kVbeWindowFunction, 1, 0, got), pc::kVbeOk);
    EXPECT_EQ(got, c.position);
  }
}

TEST(Vesa, WindowStoresStayInsideTheWindowAndThePage) {
  pc::Machine m;
  uint16_t pos = 4;  // the last window: 262144..327679, of which the page keeps 45056 bytes
  m.vesa.callWindowFunction(pc::kVbeWindowFunction, 0, 0, pos);
  std::vector<uint8_t> run(70000, 7);
  // Offset 0xFFF0 in this window is page byte 327664, already past the 307200 kept, so the store
  // must neither write nor grow the memory.
  m.vesa.store(0xFFF0, run.data(), static_cast<uint32_t>(run.size()));
  EXPECT_EQ(m.vesa.memory.size(), 640u * 480u);
  pos = 0;
  m.vesa.callWindowFunction(pc::kVbeWindowFunction, 0, 0, pos);
  m.vesa.store(0xFFFE, run.data(), 16);  // only two bytes fit before the window ends
  EXPECT_EQ(m.vesa.memory[65535], 7);
  EXPECT_EQ(m.vesa.memory[65536], 0);
}

TEST(Vesa, FarCallsElsewhereAndWindowBDoNothing) {
  pc::Machine m;
  uint16_t pos = 2;
  EXPECT_EQ(m.vesa.callWindowFunction(0x12345678, 0, 0, pos), 0);
  EXPECT_EQ(m.vesa.callWindowFunction(pc::kVbeWindowFunction, 0, 1, pos), pc::kVbeFailed);
  EXPECT_EQ(m.vesa.windowPosition, 0);
  EXPECT_EQ(m.vesa.windowMoves, 0u);
}

}  // namespace
