#include "tools/art/preview.h"

#include <algorithm>
#include <cmath>

#include "tools/art/art_reader.h"

namespace art {

namespace {

constexpr int TextRows = 14, FirstTextRow = 10, TextColumn = 3, TextWidth = 74;
constexpr uint8_t AnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};  // PC colour to ANSI, and back

std::string At(int row, int column) {
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

// The attribute as a rendition sequence the art reader gives back exactly.
std::string Rendition(uint8_t attr) {
  std::string s = "\x1b[0";
  if (attr & 0x08) s += ";1";
  if (attr & 0x80) s += ";5";
  s += ";" + std::to_string(30 + AnsiColour[attr & 7]) + ";" +
       std::to_string(40 + AnsiColour[(attr >> 4) & 7]) + "m";
  return s;
}

// The header screen's cells drawn again as ANSI, so the page can be drawn on after it.
std::string HeaderAnsi(const Canvas& header) {
  std::vector<uint8_t> cells = header.Rows(kScreenRows, "the article header screen");
  std::string s;
  for (int row = 0; row < kScreenRows; ++row) {
    // The last cell of the page is left out: writing it would scroll the screen.
    for (int col = 0; col < kColumns && !(row == kScreenRows - 1 && col == kColumns - 1); ++col) {
      size_t at = static_cast<size_t>(row) * kRowBytes + static_cast<size_t>(col) * 2;
      s += At(row + 1, col + 1) + Rendition(cells[at + 1]) + static_cast<char>(cells[at]);
    }
  }
  return s;
}

}  // namespace

std::vector<int> ArticlePageTops(size_t lineCount) {
  int endMark = std::max(15, static_cast<int>(lineCount) + 1);
  std::vector<int> tops = {1};
  while (tops.back() + TextRows < endMark) {
    int t = tops.back() + TextRows;
    if (t + TextRows > endMark - TextRows) t = endMark - TextRows;
    tops.push_back(t);
  }
  return tops;
}

std::vector<uint8_t> ArticlePage(const Canvas& header, const ArticleHeader& fields,
                                 const std::vector<std::string>& lines, int top) {
  std::string s = HeaderAnsi(header);
  const std::string lightBlue = Rendition(0x09);
  s += lightBlue + At(4, 51) + fields.title + At(5, 52) + fields.author + At(6, 54) +
       fields.location;
  // The text rows, each blanked over 74 columns in the attribute the previous line left.
  s += Rendition(0x03);
  for (int r = 0; r < TextRows; ++r) {
    size_t index = static_cast<size_t>(top - 1 + r);
    s += At(FirstTextRow + r, TextColumn) + std::string(TextWidth, ' ') +
         At(FirstTextRow + r, TextColumn) + (index < lines.size() ? lines[index] : "");
  }
  // The line counter and the scroll thumb.
  int endMark = std::max(15, static_cast<int>(lines.size()) + 1);
  s += lightBlue + At(7, 52) + "[" + std::to_string(top + TextRows) + "/" +
       std::to_string(endMark) + "]   ";
  double v = 7.0 * (top + TextRows) / endMark;
  int thumb = v >= 7 ? 19 : v < 2 ? 13 : 12 + static_cast<int>(std::floor(v));
  for (int row = 13; row <= 19; ++row)
    s += At(row, 79) + Rendition(row == thumb ? 0x03 : 0x30) + "\xB2";
  Canvas page = ParseAnsi(std::vector<uint8_t>(s.begin(), s.end()), "the article page");
  std::vector<uint8_t> cells = page.Rows(std::max(page.rows, kScreenRows), "the article page");
  cells.resize(kPageBytes);
  return cells;
}

std::vector<std::string> ArticleLines(const std::vector<uint8_t>& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (uint8_t b : bytes) {
    if (b == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
    } else {
      line += static_cast<char>(b);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

void DrawPromptRow(std::vector<uint8_t>& page, int row) {
  struct Piece {
    const char* text;
    uint8_t attr;
  } pieces[] = {{"-", 8}, {" p", 15}, {"ress", 7}, {" e", 15}, {"nter", 7}, {" -", 8}};
  size_t at = static_cast<size_t>(row - 1) * kRowBytes + 31 * 2;
  for (const Piece& p : pieces)
    for (const char* c = p.text; *c; ++c, at += 2) {
      page[at] = static_cast<uint8_t>(*c);
      page[at + 1] = p.attr;
    }
}

}  // namespace art
