/*
 * Decides when the next frame falls due and whether it would look different. frameDue moves the
 * schedule and the frame number on; change then flattens the visible state into bytes and compares
 * them with those kept from the previous call. The palette is kept apart, so that a change of
 * colours alone can be told from new pixels.
 */
#include "frontends/common/frame_pacer.h"

#include <cstring>

#include "pc/hardware/board.h"

namespace frontends {

uint64_t FramePacer::nextFrameUs(const pc::Board& m) const {
  return next_ > m.nowUs() ? next_ : pc::Clock::nextRetraceUs(m.nowUs(), m.refreshHz());
}

bool FramePacer::frameDue(const pc::Board& m) {
  uint64_t now = m.nowUs();
  if (now < next_) return false;
  next_ = pc::Clock::nextRetraceUs(now, m.refreshHz());
  // Counted from machine time, not from calls: at 70 Hz, 2,000,000 us is frame 140, even if frames
  // were skipped.
  frame_ = now * static_cast<uint64_t>(m.refreshHz()) / 1000000;
  return true;
}

namespace {
bool Blinking(const pc::Board& m) {
  for (size_t i = 1; i < pc::kPageBytes; i += 2)
    if (m.video.memory[i] & 0x80) return true;
  return false;
}
}  // namespace

bool FramePacer::timeless(const pc::Board& m) {
  if (m.video.mode == pc::kModeVesa101) return true;
  return !m.video.cursorVisible() && !Blinking(m);
}

FramePacer::Change FramePacer::change(const pc::Board& m, uint64_t frame) {
  auto& s = scratch_;
  s.clear();
  auto put = [&](const void* p, size_t n) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    s.insert(s.end(), b, b + n);
  };
  bool text = m.video.mode != pc::kModeVesa101;
  // The leading byte keeps a text state from ever equalling a graphics one.
  s.push_back(text ? 1 : 2);
  if (text) {
    put(m.video.page(), pc::kPageBytes);
    put(m.font.glyphs, sizeof m.font.glyphs);
    const int c[] = {m.video.cursorColumn, m.video.cursorRow, m.video.cursorStart,
                     m.video.cursorEnd};
    put(c, sizeof c);
    // Blink and cursor phases matter only when something blinks or the cursor shows.
    bool blinking = Blinking(m);
    // Frames 0 to 15 give phase 0, 16 to 31 phase 1; without blinking text the byte stays 0, so
    // time alone causes no redraw.
    s.push_back(blinking ? static_cast<uint8_t>((frame / 16) & 1) : 0);
    s.push_back(m.video.cursorVisible() ? static_cast<uint8_t>((frame / 8) & 1) : 0);
  } else {
    put(m.vesa.memory.data(), m.vesa.memory.size());
  }
  bool pixels = !valid_ || s != last_;
  bool palette = std::memcmp(lastPalette_, m.dac.entries, sizeof lastPalette_) != 0;
  // Swapping hands the old buffer back as scratch, so its memory is reused.
  if (pixels) last_.swap(s);
  if (palette) std::memcpy(lastPalette_, m.dac.entries, sizeof lastPalette_);
  valid_ = true;
  checked_ = frame;
  lastChange_ = pixels ? Change::Pixels : palette ? Change::Palette : Change::None;
  return lastChange_;
}

}  // namespace frontends
