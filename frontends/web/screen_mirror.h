#pragma once
// The display as text for a screen reader: what kind of screen it is, its rows in Unicode with
// the frames and shading trimmed off, and on a menu the highlighted entry and its title line.
#include <cstdint>
#include <string>
#include <vector>

#include "pc/hardware/text_video.h"

namespace frontends {

struct MirrorView {
  enum class Kind : char { Picture = 'P', Text = 'T', Art = 'A', Menu = 'M' };
  Kind kind = Kind::Picture;
  std::vector<std::string> rows;  // the rows that hold words, top to bottom
  std::string entry;              // on a menu: the highlighted entry's tag
  std::string title;              // on a menu: the title line of that entry
};

// A menu lists its entries at this column of rows 13 to 20 (0-based 12 to 19), highlights one
// by drawing it again in its own colour with the cursor left after it, and shows the entry's
// title on the bottom row.
inline constexpr int kMenuColumn = 55;

MirrorView ViewOfScreen(const pc::TextVideo& video);

// The view as the page reads it: the kind's letter, the entry, the title, then the rows, each
// on a line of its own.
std::string MirrorText(const MirrorView& view);

// Keeps the view of the display, made again only when the page, the cursor or the mode changed.
class ScreenMirror {
 public:
  // True when the view differs from the one given last; `text` is then its MirrorText.
  bool update(const pc::TextVideo& video, std::string& text);

 private:
  uint64_t hash_ = 0;
  std::string last_;
};

}  // namespace frontends
