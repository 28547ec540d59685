#include "frontends/web/screen_mirror.h"

#include <cctype>

#include "pc/cp437.h"

namespace frontends {

namespace {
constexpr int kFirstMenuRow = 12;
constexpr int kLastMenuRow = 19;

bool Blank(uint8_t ch) {
  return ch == ' ' || ch == 0 || ch == 0xFF;
}
// Lines, boxes, shading, blocks, arrows and dots: what frames and art are drawn with.
bool Drawing(uint8_t ch) {
  return (ch >= 0xB0 && ch <= 0xDF) || (ch >= 0x01 && ch <= 0x1F) || ch == 0xFE || ch == 0xF9 ||
         ch == 0xFA || ch == 0x7F;
}
bool Word(uint8_t ch) {
  return std::isalnum(ch) != 0;
}

// Columns [from, to) of `row` in Unicode, drawing characters and blanks trimmed off both ends.
std::string Cells(const pc::TextVideo& v, int row, int from, int to) {
  while (from < to && (Blank(v.charAt(from, row)) || Drawing(v.charAt(from, row)))) ++from;
  while (to > from && (Blank(v.charAt(to - 1, row)) || Drawing(v.charAt(to - 1, row)))) --to;
  std::string out;
  for (int col = from; col < to; ++col) out += pc::Cp437ToUtf8(v.charAt(col, row));
  return out;
}

// A tag or title as it is said: the arrows and dots drawn around its words left off.
std::string Words(const pc::TextVideo& v, int row, int from, int to) {
  while (from < to && !Word(v.charAt(from, row))) ++from;
  while (to > from && !Word(v.charAt(to - 1, row))) --to;
  return Cells(v, row, from, to);
}

bool HasWord(const pc::TextVideo& v, int row, int from, int to) {
  for (int col = from; col < to; ++col)
    if (Word(v.charAt(col, row))) return true;
  return false;
}

// The highlighted entry: the cursor stands just after it, its cells share one colour, and that
// colour is not the list's (the other entries share theirs).
bool FindMenu(const pc::TextVideo& v, MirrorView& view) {
  int row = v.cursorRow;
  int end = v.cursorColumn;
  if (row < kFirstMenuRow || row > kLastMenuRow || end <= kMenuColumn || end > pc::kColumns)
    return false;
  uint8_t colour = v.attrAt(kMenuColumn, row);
  for (int col = kMenuColumn; col < end; ++col)
    if (!Blank(v.charAt(col, row)) && v.attrAt(col, row) != colour) return false;
  if (!HasWord(v, row, kMenuColumn, end) || !HasWord(v, pc::kRows - 1, 0, pc::kColumns))
    return false;
  for (int other = kFirstMenuRow; other <= kLastMenuRow; ++other)
    if (other != row && HasWord(v, other, kMenuColumn, pc::kColumns) &&
        v.attrAt(kMenuColumn, other) == colour)
      return false;
  view.entry = Words(v, row, kMenuColumn, end);
  view.title = Words(v, pc::kRows - 1, 0, pc::kColumns);
  // The list itself: each entry's tag, up to the frame around it.
  for (int r = kFirstMenuRow; r <= kLastMenuRow; ++r) {
    int to = kMenuColumn;
    while (to < pc::kColumns && !Drawing(v.charAt(to, r))) ++to;
    if (HasWord(v, r, kMenuColumn, to)) view.rows.push_back(Words(v, r, kMenuColumn, to));
  }
  return true;
}
}  // namespace

MirrorView ViewOfScreen(const pc::TextVideo& v) {
  MirrorView view;
  if (v.mode != pc::kModeText) return view;
  if (FindMenu(v, view)) {
    view.kind = MirrorView::Kind::Menu;
    return view;
  }
  int drawing = 0, words = 0;
  for (int row = 0; row < pc::kRows; ++row) {
    for (int col = 0; col < pc::kColumns; ++col) {
      uint8_t ch = v.charAt(col, row);
      drawing += Drawing(ch);
      words += Word(ch);
    }
    if (HasWord(v, row, 0, pc::kColumns)) view.rows.push_back(Cells(v, row, 0, pc::kColumns));
  }
  view.kind = drawing > words ? MirrorView::Kind::Art : MirrorView::Kind::Text;
  return view;
}

std::string MirrorText(const MirrorView& view) {
  std::string out(1, static_cast<char>(view.kind));
  out += '\n' + view.entry + '\n' + view.title;
  for (const auto& row : view.rows) out += '\n' + row;
  return out;
}

bool ScreenMirror::update(const pc::TextVideo& v, std::string& text) {
  // FNV-1a over what the view is made of: at most a few microseconds a frame.
  uint64_t h = 14695981039346656037ull;
  auto mix = [&h](uint64_t x) { h = (h ^ x) * 1099511628211ull; };
  mix(static_cast<uint64_t>(v.mode));
  mix(static_cast<uint64_t>(v.cursorRow) << 8 | static_cast<uint64_t>(v.cursorColumn));
  if (v.mode == pc::kModeText)
    for (size_t i = 0; i < pc::kPageBytes; ++i) mix(v.memory[i]);
  if (h == hash_ && !last_.empty()) return false;
  hash_ = h;
  std::string now = MirrorText(ViewOfScreen(v));
  if (now == last_) return false;
  last_ = now;
  text = last_;
  return true;
}

}  // namespace frontends
