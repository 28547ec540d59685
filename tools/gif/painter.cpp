/*
 * Draws into a picture of colour indexes that starts filled with index 0, and builds its colour
 * table as ramps are added. Text and polygons first become masks, one byte for each pixel of the
 * picture; grow and shift derive new masks from them, and paint turns a mask into pixels by asking
 * a shade function for each index. Pixel writes end in set, which clips at the picture's edges.
 * The second half supplies large letter outlines in units of their own, nine high, as polygons
 * that polygonMask can fill.
 */
#include "tools/gif/painter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "pc/hardware/font_ram.h"

namespace tools {

Painter::Painter(int width, int height) {
  pic_.width = width;
  pic_.height = height;
  pic_.pixels.assign(static_cast<size_t>(width) * height, 0);
}

// Appends count new entries without looking for equal ones, so they are consecutive and a caller
// can add a step from 0 to count - 1 to the returned index. From red 255 to 85 in four steps gives
// 255, 198, 142, 85.
int Painter::ramp(Rgb from, Rgb to, int count) {
  // Checked before anything is appended, so a throw leaves the table as it was. Indexes are stored
  // in a byte, hence the limit.
  if (pic_.colours.size() + count > 256) throw std::runtime_error("more than 256 colours");
  int first = static_cast<int>(pic_.colours.size());
  for (int i = 0; i < count; ++i) {
    // A single entry takes the from colour; the general formula would divide by zero.
    double t = count == 1 ? 0.0 : static_cast<double>(i) / (count - 1);
    Rgb c;
    for (int k = 0; k < 3; ++k)
      c[k] = static_cast<uint8_t>(std::lround(from[k] + (to[k] - from[k]) * t));
    pic_.colours.push_back(c);
  }
  return first;
}

// Points outside are dropped, which lets callers draw crosses, shadows and ripples over the edge.
// The index is not checked against the colour table.
void Painter::set(int x, int y, int index) {
  if (inside(x, y))
    pic_.pixels[static_cast<size_t>(y) * pic_.width + x] = static_cast<uint8_t>(index);
}

// Outside the picture the answer is 0, the same as for a pixel that holds index 0.
int Painter::get(int x, int y) const {
  return inside(x, y) ? pic_.at(x, y) : 0;
}

// Both corners are included, and reversed corners draw nothing.
void Painter::fillRect(int x0, int y0, int x1, int y1, int index) {
  for (int y = std::max(0, y0); y <= std::min(pic_.height - 1, y1); ++y)
    for (int x = std::max(0, x0); x <= std::min(pic_.width - 1, x1); ++x) set(x, y, index);
}

// Fills by the even-odd rule along the middle of each pixel row. The crossings of all polygons are
// pooled, so where two overlap they cancel and leave a hole.
Painter::Mask Painter::polygonMask(const std::vector<std::vector<Point>>& polygons) const {
  Mask mask(pic_.pixels.size(), 0);
  for (int y = 0; y < pic_.height; ++y) {
    double cy = y + 0.5;
    std::vector<double> xs;
    for (const auto& poly : polygons)
      for (size_t i = 0; i < poly.size(); ++i) {
        Point a = poly[i], b = poly[(i + 1) % poly.size()];
        // An edge counts from its upper end up to, but not including, its lower end. A corner
        // shared by two edges is therefore not counted twice, and a level edge never reaches the
        // division by b.y - a.y.
        if ((a.y <= cy) != (b.y <= cy)) xs.push_back(a.x + (cy - a.y) / (b.y - a.y) * (b.x - a.x));
      }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
      // A pixel is in when its centre lies between the two crossings: 2.2 to 6.2 gives pixels 2 to
      // 5. A span that holds no centre gives x0 > x1 and draws nothing.
      int x0 = std::max(0, static_cast<int>(std::ceil(xs[i] - 0.5)));
      int x1 = std::min(pic_.width - 1, static_cast<int>(std::floor(xs[i + 1] - 0.5)));
      for (int x = x0; x <= x1; ++x) mask[static_cast<size_t>(y) * pic_.width + x] = 1;
    }
  }
  return mask;
}

void Painter::fillPolygon(const std::vector<Point>& polygon,
                          const std::function<int(int, int)>& shade) {
  paint(polygonMask({polygon}), shade);
}

void Painter::fillCircle(double cx, double cy, double r,
                         const std::function<int(int, int)>& shade) {
  for (int y = std::max(0, static_cast<int>(cy - r));
       y <= std::min(pic_.height - 1, static_cast<int>(cy + r)); ++y)
    for (int x = std::max(0, static_cast<int>(cx - r));
         x <= std::min(pic_.width - 1, static_cast<int>(cx + r)); ++x) {
      double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      // The loops cover only a rough box; this test on the pixel's centre decides.
      if (dx * dx + dy * dy <= r * r) {
        int c = shade(x, y);
        if (c >= 0) set(x, y, c);
      }
    }
}

// Bresenham's line with both ends drawn. dy is kept negative so that one error term serves every
// direction. From (0,0) to (3,1) it sets (0,0), (1,0), (2,1) and (3,1).
void Painter::line(int x0, int y0, int x1, int y1, int index) {
  int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    set(x0, y0, index);
    if (x0 == x1 && y0 == y1) return;
    // Taken once, before either step changes err, so both tests can pass and move diagonally.
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

// x and y are the top left of the first character, and each one advances 8 * scale pixels. There
// is no line breaking: every byte draws its glyph.
Painter::Mask Painter::textMask(int x, int y, const std::string& text, int scale) const {
  Mask mask(pic_.pixels.size(), 0);
  for (size_t i = 0; i < text.size(); ++i) {
    // Without the cast, codes above 127, such as the shade blocks of the members picture, could
    // index before the font where char is signed.
    const uint8_t* glyph = pc::kBuiltinFont + static_cast<uint8_t>(text[i]) * pc::kGlyphHeight;
    int gx = x + static_cast<int>(i) * 8 * scale;
    for (int row = 0; row < pc::kGlyphHeight; ++row)
      for (int col = 0; col < 8; ++col) {
        // The highest bit is the leftmost column.
        if (!((glyph[row] >> (7 - col)) & 1)) continue;
        for (int sy = 0; sy < scale; ++sy)
          for (int sx = 0; sx < scale; ++sx) {
            int px = gx + col * scale + sx, py = y + row * scale + sy;
            if (inside(px, py)) mask[static_cast<size_t>(py) * pic_.width + px] = 1;
          }
      }
  }
  return mask;
}

// The result includes the original shape, so an outline has to be painted before the text it
// surrounds. The extra radius in the limit rounds the disc outwards: radius 1 allows 2 and takes
// in the diagonals, radius 2 allows 6 and leaves its corners out.
Painter::Mask Painter::grow(const Mask& mask, int radius) const {
  Mask out(mask.size(), 0);
  for (int y = 0; y < pic_.height; ++y)
    for (int x = 0; x < pic_.width; ++x) {
      if (!mask[static_cast<size_t>(y) * pic_.width + x]) continue;
      for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
          if (dx * dx + dy * dy <= radius * radius + radius && inside(x + dx, y + dy))
            out[static_cast<size_t>(y + dy) * pic_.width + x + dx] = 1;
    }
  return out;
}

Painter::Mask Painter::shift(const Mask& mask, int dx, int dy) const {
  Mask out(mask.size(), 0);
  for (int y = 0; y < pic_.height; ++y)
    for (int x = 0; x < pic_.width; ++x)
      if (mask[static_cast<size_t>(y) * pic_.width + x] && inside(x + dx, y + dy))
        out[static_cast<size_t>(y + dy) * pic_.width + x + dx] = 1;
  return out;
}

// The mask must be as large as the picture. A negative index from shade leaves the pixel
// untouched.
void Painter::paint(const Mask& mask, const std::function<int(int, int)>& shade) {
  for (int y = 0; y < pic_.height; ++y)
    for (int x = 0; x < pic_.width; ++x)
      if (mask[static_cast<size_t>(y) * pic_.width + x]) {
        int c = shade(x, y);
        if (c >= 0) set(x, y, c);
      }
}

namespace {

// Most letters are a 3x5 grid of cells: columns of 2.2, 1.8 and 2.2 units, rows of 2, 1.5, 2,
// 1.5 and 2 units, as the strokes and bars of the hand-drawn letters are.
struct Glyph {
  char c;
  // Top to bottom, three cells each, '#' for a filled one.
  const char* rows[5];
};
// V, E, L and K are absent because DrawnLetter supplies them.
constexpr Glyph Glyphs[] = {
    {'A', {"###", "#.#", "###", "#.#", "#.#"}},  {'B', {"##.", "#.#", "##.", "#.#", "##."}},
    {'C', {"###", "#..", "#..", "#..", "###"}},  {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
    {'F', {"###", "#..", "###", "#..", "#.."}},  {'G', {"###", "#..", "#.#", "#.#", "###"}},
    {'H', {"#.#", "#.#", "###", "#.#", "#.#"}},  {'I', {"###", ".#.", ".#.", ".#.", "###"}},
    {'J', {"..#", "..#", "..#", "#.#", "###"}},  {'M', {"#.#", "###", "###", "#.#", "#.#"}},
    {'N', {"###", "#.#", "#.#", "#.#", "#.#"}},  {'O', {"###", "#.#", "#.#", "#.#", "###"}},
    {'P', {"###", "#.#", "###", "#..", "#.."}},  {'Q', {"###", "#.#", "#.#", "###", "..#"}},
    {'R', {"###", "#.#", "##.", "#.#", "#.#"}},  {'S', {"###", "#..", "###", "..#", "###"}},
    {'T', {"###", ".#.", ".#.", ".#.", ".#."}},  {'U', {"#.#", "#.#", "#.#", "#.#", "###"}},
    {'W', {"#.#", "#.#", "###", "###", "#.#"}},  {'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}},
    {'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}},  {'Z', {"###", "..#", ".#.", "#..", "###"}},
    {'0', {".#.", "#.#", "#.#", "#.#", ".#."}},  {'1', {".#.", "##.", ".#.", ".#.", "###"}},
    {'2', {"###", "..#", "###", "#..", "###"}},  {'3', {"###", "..#", "###", "..#", "###"}},
    {'4', {"#.#", "#.#", "###", "..#", "..#"}},  {'5', {"###", "#..", "##.", "..#", "##."}},
    {'6', {"###", "#..", "###", "#.#", "###"}},  {'7', {"###", "..#", "..#", "..#", "..#"}},
    {'8', {"###", "#.#", "###", "#.#", "###"}},  {'9', {"###", "#.#", "###", "..#", "###"}},
    {'-', {"...", "...", "###", "...", "..."}},  {'.', {"...", "...", "...", "...", ".#."}},
    {'!', {".#.", ".#.", ".#.", "...", ".#."}},  {'?', {"###", "..#", ".##", "...", ".#."}},
    {'\'', {".#.", ".#.", "...", "...", "..."}},
};
// Running sums of the cell sizes, with one more edge than cells, so a run from col up to end spans
// ColumnEdges[col] to ColumnEdges[end].
constexpr double ColumnEdges[4] = {0, 2.2, 4, 6.2};
constexpr double RowEdges[6] = {0, 2, 3.5, 5.5, 7, 9};

char Capital(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

const Glyph* FindGlyph(char c) {
  for (const Glyph& g : Glyphs)
    if (g.c == c) return &g;
  return nullptr;
}

// The four hand-drawn letters of the magazine's name.
std::vector<Point> DrawnLetter(char c) {
  // Each outline is one closed polygon with y growing downwards; an empty one tells the callers to
  // try the grid.
  switch (c) {
    case 'V':
      return {{0, 0}, {2.2, 0}, {3.6, 6.2}, {5, 0}, {7.2, 0}, {4.7, 9}, {2.5, 9}};
    case 'E':
      return {{0, 0},     {6.2, 0},   {6.2, 2}, {2.2, 2}, {2.2, 3.5}, {5.4, 3.5},
              {5.4, 5.5}, {2.2, 5.5}, {2.2, 7}, {6.2, 7}, {6.2, 9},   {0, 9}};
    case 'L':
      return {{0, 0}, {2.2, 0}, {2.2, 7}, {6.2, 7}, {6.2, 9}, {0, 9}};
    case 'K':
      return {{0, 0},   {2.2, 0}, {2.2, 3.4}, {4.7, 0}, {7.2, 0}, {3.9, 4.4},
              {7.2, 9}, {4.6, 9}, {2.2, 5.6}, {2.2, 9}, {0, 9}};
    default:
      return {};
  }
}

}  // namespace

// A space counts as known although LetterShapes gives no shapes for it.
bool HasLetter(char c) {
  c = Capital(c);
  return c == ' ' || !DrawnLetter(c).empty() || FindGlyph(c);
}

std::vector<std::vector<Point>> LetterShapes(char c) {
  c = Capital(c);
  if (std::vector<Point> drawn = DrawnLetter(c); !drawn.empty()) return {drawn};
  std::vector<std::vector<Point>> shapes;
  const Glyph* g = FindGlyph(c);
  if (!g) return shapes;
  for (int row = 0; row < 5; ++row) {
    // One rectangle for each run of cells in the row.
    for (int col = 0; col < 3;) {
      if (g->rows[row][col] != '#') {
        ++col;
        continue;
      }
      int end = col;
      while (end < 3 && g->rows[row][end] == '#') ++end;
      double x0 = ColumnEdges[col], x1 = ColumnEdges[end], y0 = RowEdges[row],
             y1 = RowEdges[row + 1];
      // "###" gives one rectangle from 0 to 6.2, "#.#" gives two. Rectangles of neighbouring rows
      // touch without overlapping, so polygonMask can fill them together without holes.
      shapes.push_back({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
      col = end;
    }
  }
  return shapes;
}

// The widths match the outlines' right edges and hold no spacing between letters. They must follow
// any change to DrawnLetter or ColumnEdges.
double LetterWidth(char c) {
  c = Capital(c);
  if (c == 'V' || c == 'K') return 7.2;
  if (c == ' ') return 3.6;
  return 6.2;
}

}  // namespace tools
