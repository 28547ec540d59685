#include "pc/raster.h"

#include "pc/machine.h"

namespace pc {

namespace {
constexpr int kCellWidth = 9;

void putColour(uint8_t* p, const Dac& dac, uint8_t index) {
  p[0] = Dac8(dac.entries[index][0]);
  p[1] = Dac8(dac.entries[index][1]);
  p[2] = Dac8(dac.entries[index][2]);
}

void rasterizeText(const Machine& m, uint64_t frame, Frame& out) {
  out.width = kColumns * kCellWidth;
  out.height = kRows * kGlyphHeight;
  out.rgb.assign(static_cast<size_t>(out.width) * out.height * 3, 0);
  bool blinkOn = (frame / 16) % 2 == 0;
  bool cursorOn = (frame / 8) % 2 == 0 && m.video.cursorVisible();
  const TextVideo& v = m.video;
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kColumns; ++col) {
      uint8_t ch = v.charAt(col, row);
      uint8_t at = v.attrAt(col, row);
      uint8_t fg = kTextModeDacIndex[at & 15];
      uint8_t bg = kTextModeDacIndex[(at >> 4) & 7];
      if ((at & 0x80) && !blinkOn) fg = bg;
      const uint8_t* glyph = m.font.glyph(ch);
      bool lineGraphics = ch >= 0xC0 && ch <= 0xDF;
      bool cursorHere = cursorOn && col == v.cursorColumn && row == v.cursorRow;
      for (int y = 0; y < kGlyphHeight; ++y) {
        uint8_t bits = glyph[y];
        bool cursorLine = cursorHere && y >= v.cursorStart && y <= v.cursorEnd;
        uint8_t* p = &out.rgb[((static_cast<size_t>(row) * kGlyphHeight + y) * out.width +
                               static_cast<size_t>(col) * kCellWidth) *
                              3];
        for (int x = 0; x < kCellWidth; ++x, p += 3) {
          bool dot = x < 8 ? (bits >> (7 - x)) & 1 : lineGraphics && (bits & 1);
          putColour(p, m.dac, dot || cursorLine ? fg : bg);
        }
      }
    }
  }
}

void rasterizeVesa(const Machine& m, Frame& out) {
  out.width = kVesaWidth;
  out.height = kVesaHeight;
  out.rgb.resize(static_cast<size_t>(out.width) * out.height * 3);
  const auto& mem = m.vesa.memory;
  for (size_t i = 0; i < static_cast<size_t>(kVesaWidth) * kVesaHeight; ++i)
    putColour(&out.rgb[i * 3], m.dac, mem[i]);
}
}  // namespace

void Rasterize(const Machine& machine, uint64_t frame, Frame& out) {
  if (machine.video.mode == kModeVesa101)
    rasterizeVesa(machine, out);
  else
    rasterizeText(machine, frame, out);
}

uint64_t FrameAt(const Machine& machine, uint64_t timeUs) {
  return timeUs * static_cast<uint64_t>(machine.refreshHz()) / 1000000;
}

}  // namespace pc
