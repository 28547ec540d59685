#pragma once
// Frame timing and change detection shared by the front ends that show the display for real:
// frames fall on the virtual display's retrace, and one is drawn only when what it would show
// differs from the last one drawn.
#include <cstdint>
#include <vector>

namespace pc {
class Board;
}

namespace frontends {

class FramePacer {
 public:
  // The end of the retrace after `nowUs` at which the next frame is due.
  uint64_t nextFrameUs(const pc::Board& m) const;
  // True when a frame is due at the machine's time; moves the schedule on.
  bool frameDue(const pc::Board& m);
  // What differs from the last frame drawn; remembers the current one.
  enum class Change { None, Palette, Pixels };
  Change change(const pc::Board& m, uint64_t frame);
  bool changed(const pc::Board& m, uint64_t frame) { return change(m, frame) != Change::None; }
  void forceRedraw() { valid_ = false; }
  uint64_t frame() const { return frame_; }
  // True when frame `frame` was compared with the one drawn and found the same: what is shown is
  // what the machine shows.
  bool unchangedAt(uint64_t frame) const {
    return valid_ && checked_ == frame && lastChange_ == Change::None;
  }
  // True when nothing on the display moves with time alone (no blinking text, no cursor): it
  // changes only when the program draws.
  static bool timeless(const pc::Board& m);

 private:
  uint64_t next_ = 0;
  uint64_t frame_ = 0;
  bool valid_ = false;
  uint64_t checked_ = 0;
  Change lastChange_ = Change::Pixels;
  std::vector<uint8_t> last_;
  std::vector<uint8_t> scratch_;
  uint8_t lastPalette_[768] = {};
};

}  // namespace frontends
