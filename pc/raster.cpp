/*
 * Draws the display in two passes: the first writes one DAC index a pixel from text cells or
 * graphics memory, the second looks each index up in a table built from the DAC. Blink and cursor
 * phases come from the frame number alone, so the same machine state and number give the same
 * picture.
 */
#include "pc/raster.h"

#include "pc/hardware/board.h"

namespace pc {

namespace {
constexpr int kCellWidth = 9;

void indexText(const Board& m, uint64_t frame, IndexedFrame& out) {
  out.width = kColumns * kCellWidth;
  out.height = kRows * kGlyphHeight;
  out.index.resize(static_cast<size_t>(out.width) * out.height);
  // Frames 0 to 15 give an even quotient and show blinking text, 16 to 31 an odd one and hide it;
  // the cursor alternates likewise in runs of 8.
  bool blinkOn = (frame / 16) % 2 == 0;
  bool cursorOn = (frame / 8) % 2 == 0 && m.video.cursorVisible();
  const TextVideo& v = m.video;
  const TextVideo::ScanLines cursor = v.cursorScanLines();
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kColumns; ++col) {
      uint8_t ch = v.charAt(col, row);
      uint8_t at = v.attrAt(col, row);
      uint8_t fg = kTextModeDacIndex[at & 15];
      uint8_t bg = kTextModeDacIndex[(at >> 4) & 7];
      // Attribute bit 7 means blink, which is why the background above takes only three bits.
      // Hiding draws the dots in the background colour.
      if ((at & 0x80) && !blinkOn) fg = bg;
      const uint8_t* glyph = m.font.glyph(ch);
      bool lineGraphics = ch >= 0xC0 && ch <= 0xDF;
      bool cursorHere = cursorOn && col == v.cursorColumn && row == v.cursorRow;
      for (int y = 0; y < kGlyphHeight; ++y) {
        uint8_t bits = glyph[y];
        bool cursorLine = cursorHere && y >= cursor.first && y <= cursor.last;
        uint8_t* p = &out.index[(static_cast<size_t>(row) * kGlyphHeight + y) * out.width +
                                static_cast<size_t>(col) * kCellWidth];
        for (int x = 0; x < kCellWidth; ++x) {
          // A glyph row holds eight dots. The ninth repeats the eighth for C0h to DFh, so
          // horizontal box lines join across cells, and is background for other characters.
          bool dot = x < 8 ? (bits >> (7 - x)) & 1 : lineGraphics && (bits & 1);
          p[x] = dot || cursorLine ? fg : bg;
        }
      }
    }
  }
}

void indexVesa(const Board& m, IndexedFrame& out) {
  out.width = kVesaWidth;
  out.height = kVesaHeight;
  out.index.assign(m.vesa.memory.begin(), m.vesa.memory.begin() + kVesaWidth * kVesaHeight);
}
}  // namespace

void RasterizeIndexed(const Board& machine, uint64_t frame, IndexedFrame& out) {
  if (machine.video.mode == kModeVesa101)
    indexVesa(machine, out);
  else
    indexText(machine, frame, out);
}

void Colour(const IndexedFrame& in, const Board& machine, Frame& out) {
  uint8_t lut[256][3];
  for (int i = 0; i < 256; ++i)
    for (int k = 0; k < 3; ++k) lut[i][k] = Dac8(machine.dac.entries[i][k]);
  out.width = in.width;
  out.height = in.height;
  out.rgb.resize(in.index.size() * 3);
  uint8_t* p = out.rgb.data();
  for (uint8_t i : in.index) {
    *p++ = lut[i][0];
    *p++ = lut[i][1];
    *p++ = lut[i][2];
  }
}

void Colour32(const IndexedFrame& in, const Board& machine, uint32_t* pixels, int pitchPixels) {
  uint32_t lut[256];
  for (int i = 0; i < 256; ++i) {
    const uint8_t* e = machine.dac.entries[i];
    // An entry of 63, 0, 0 becomes 0xFF0000, since Dac8(63) is 252 | 3 = 255.
    lut[i] = static_cast<uint32_t>(Dac8(e[0])) << 16 | Dac8(e[1]) << 8 | Dac8(e[2]);
  }
  for (int y = 0; y < in.height; ++y) {
    const uint8_t* from = &in.index[static_cast<size_t>(y) * in.width];
    // The pitch counts pixels, not bytes, and may exceed the width; the rest of each row is left
    // untouched.
    uint32_t* to = pixels + static_cast<size_t>(y) * pitchPixels;
    for (int x = 0; x < in.width; ++x) to[x] = lut[from[x]];
  }
}

void Rasterize(const Board& machine, uint64_t frame, Frame& out) {
  IndexedFrame indexed;
  RasterizeIndexed(machine, frame, indexed);
  Colour(indexed, machine, out);
}

uint64_t FrameAt(const Board& machine, uint64_t timeUs) {
  // Rounds down: at 70 Hz, 20000 us gives 1400000 / 1000000, frame 1.
  return timeUs * static_cast<uint64_t>(machine.refreshHz()) / 1000000;
}

}  // namespace pc
