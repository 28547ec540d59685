/*
 * Turns the bytes of a text art file into a Canvas of character and attribute pairs, 80 cells a
 * row. ReadArtFile loads the file and picks a parser by extension; both parsers work on a copy,
 * because TakeSauce cuts the trailing record off it before CheckWidth refuses a recorded width
 * other than 80. ParseBin copies the pairs as they are. ParseAnsi feeds characters and escape
 * sequences one by one to an AnsiCanvas, whose cursor and current attribute carry over from one to
 * the next, and takes the finished rows at the end.
 */
#include "tools/art/art_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace art {

namespace {
constexpr size_t kSauceBytes = 128;
constexpr size_t kCommentLineBytes = 64;
constexpr uint8_t kEndOfFile = 0x1A;
constexpr uint8_t kEsc = 0x1B;

std::string Field(const std::vector<uint8_t>& b, size_t at, size_t n) {
  std::string s(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + n));
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
  return s;
}

// Low byte first: the bytes 0x50 0x00 give 80.
uint16_t Word(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

// ANSI colour order as PC colours.
constexpr uint8_t kPcColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The cursor of an art file moves over an unbounded canvas of 80 columns. As on DOS, writing the
// last column moves the cursor to the start of the next row at once, so a CR LF right after a
// full row leaves an empty row, as the scene's viewers show such a file.
class AnsiCanvas {
 public:
  explicit AnsiCanvas(const std::string& name) : name_(name) {}

  void Put(uint8_t ch) {
    Cell(column_, row_, ch, attr_);
    if (++column_ >= kColumns) {
      column_ = 0;
      ++row_;
    }
  }
  void CarriageReturn() { column_ = 0; }
  // Goes to the start of the next row even without a CR, so bare LF line ends draw the same as CR
  // LF. The row joins the canvas only when something is drawn in it or below it.
  void LineFeed() {
    ++row_;
    column_ = 0;
  }
  // Stops lie every 8 columns: column 3 goes to 8, while column 75 would go to 80 and is held at
  // 79. The cells passed over keep what they hold.
  void Tab() { column_ = std::min(kColumns - 1, (std::min(column_, kColumns - 1) / 8 + 1) * 8); }

  void Sequence(const std::string& params, uint8_t final) {
    if (!params.empty() && (params[0] < '0' || params[0] > '9') && params[0] != ';')
      return;  // private sequences (ESC[?7h and the like) do not draw
    // An omitted number is kept as -1, apart from a written 0: "5;;7" gives 5, -1, 7, and empty
    // params give a single -1.
    std::vector<int> n;
    int v = 0;
    bool any = false;
    for (char c : params) {
      if (c == ';') {
        n.push_back(any ? v : -1);
        v = 0;
        any = false;
      } else if (c >= '0' && c <= '9') {
        v = std::min(100000, v * 10 + (c - '0'));
        any = true;
      }
    }
    n.push_back(any ? v : -1);
    // For cursor moves an omitted number and a 0 both mean the fallback, so ESC[C and ESC[0C each
    // move one column.
    auto arg = [&](size_t i, int fallback) { return i < n.size() && n[i] > 0 ? n[i] : fallback; };
    int col = std::min(column_, kColumns - 1);
    switch (final) {
      case 'A':
        row_ = std::max(0, row_ - arg(0, 1));
        column_ = col;
        break;
      case 'B':
        row_ += arg(0, 1);
        column_ = col;
        break;
      case 'C':
        column_ = std::min(kColumns - 1, col + arg(0, 1));
        break;
      case 'D':
        column_ = std::max(0, col - arg(0, 1));
        break;
      case 'H':
      case 'f':
        // Positions count from 1: ESC[5;10H goes to row_ 4, column_ 9, and a column past 80 lands
        // on 79.
        row_ = arg(0, 1) - 1;
        column_ = std::min(kColumns, arg(1, 1)) - 1;
        break;
      case 'J':
        // A clear at the start of the art; later clears wipe what was drawn.
        rows_ = 0;
        cells_.clear();
        row_ = column_ = 0;
        break;
      case 'K':
        // Blanks from the cursor to the end of the row in the current colours, without moving the
        // cursor. This draws cells, so it can add the row to the canvas.
        for (int c = col; c < kColumns; ++c) Cell(c, row_, ' ', attr_);
        break;
      case 'm':
        for (int code : n) Rendition(code < 0 ? 0 : code);
        break;
      case 's':
        savedRow_ = row_;
        savedColumn_ = column_;
        break;
      case 'u':
        row_ = savedRow_;
        column_ = savedColumn_;
        break;
      default:
        break;  // not a drawing sequence
    }
    CheckHeight();
  }

  Canvas Take() {
    Canvas c;
    c.rows = rows_;
    c.cells = BlankRows(rows_);
    std::copy(cells_.begin(), cells_.begin() + static_cast<long>(c.cells.size()), c.cells.begin());
    return c;
  }

 private:
  // The attribute byte holds the foreground in bits 0 to 2, bright in bit 3, the background in
  // bits 4 to 6 and blink in bit 7. Codes 30 to 37 leave the bright bit alone, so "1;31" and
  // "31;1" both turn 0x07 into 0x0C.
  void Rendition(int code) {
    if (code == 0) {
      attr_ = kBlankAttr;
    } else if (code == 1) {
      attr_ |= 0x08;
    } else if (code == 2 || code == 22) {
      attr_ &= static_cast<uint8_t>(~0x08);
    } else if (code == 5 || code == 6) {
      attr_ |= 0x80;
    } else if (code == 25) {
      attr_ &= 0x7F;
    } else if (code == 7) {
      uint8_t fg = attr_ & 0x07, bg = (attr_ >> 4) & 0x07;
      attr_ = static_cast<uint8_t>((attr_ & 0x80) | (fg << 4) | bg);
    } else if (code >= 30 && code <= 37) {
      attr_ = static_cast<uint8_t>((attr_ & ~0x07) | kPcColour[code - 30]);
    } else if (code == 39) {
      attr_ = static_cast<uint8_t>((attr_ & ~0x07) | 0x07);
    } else if (code >= 40 && code <= 47) {
      attr_ = static_cast<uint8_t>((attr_ & ~0x70) | kPcColour[code - 40] << 4);
    } else if (code == 49) {
      attr_ &= static_cast<uint8_t>(~0x70);
    } else if (code >= 90 && code <= 97) {
      attr_ = static_cast<uint8_t>((attr_ & 0xF0) | 0x08 | kPcColour[code - 90]);
    }
  }

  void CheckHeight() {
    if (row_ >= kMaxRows)
      throw ArtError(name_ + ": the art runs past row " + std::to_string(kMaxRows));
  }

  // Rows are added when first drawn in, together with blank ones for any skipped above, so cells_
  // always holds exactly rows_ * kRowBytes bytes. Row 2, column 3 lies at 2 * 160 + 6 = 326.
  void Cell(int column, int row, uint8_t ch, uint8_t attr) {
    CheckHeight();
    if (row >= rows_) {
      std::vector<uint8_t> more = BlankRows(row + 1 - rows_);
      cells_.insert(cells_.end(), more.begin(), more.end());
      rows_ = row + 1;
    }
    size_t at = static_cast<size_t>(row) * kRowBytes + static_cast<size_t>(column) * 2;
    cells_[at] = ch;
    cells_[at + 1] = attr;
  }

  std::string name_;
  std::vector<uint8_t> cells_;
  int rows_ = 0;
  int row_ = 0, column_ = 0;
  int savedRow_ = 0, savedColumn_ = 0;
  uint8_t attr_ = kBlankAttr;
};

void CheckWidth(const std::optional<Sauce>& sauce, const std::string& name) {
  // Character-based and binary-text SAUCE records give the width; only 80 columns fit the screen.
  if (sauce && (sauce->dataType == 1 || sauce->dataType == 5) && sauce->width != 0 &&
      sauce->width != kColumns)
    throw ArtError(name + ": the art is " + std::to_string(sauce->width) +
                   " columns wide; the screen has " + std::to_string(kColumns));
}
}  // namespace

std::optional<Sauce> TakeSauce(std::vector<uint8_t>& bytes) {
  if (bytes.size() < kSauceBytes) return std::nullopt;
  size_t at = bytes.size() - kSauceBytes;
  if (std::memcmp(&bytes[at], "SAUCE00", 7) != 0) return std::nullopt;
  Sauce s;
  s.title = Field(bytes, at + 7, 35);
  s.author = Field(bytes, at + 42, 20);
  s.group = Field(bytes, at + 62, 20);
  s.dataType = bytes[at + 94];
  s.fileType = bytes[at + 95];
  s.width = Word(bytes, at + 96);
  s.height = Word(bytes, at + 98);
  size_t comments = bytes[at + 104];
  size_t cut = at;
  size_t block = 5 + comments * kCommentLineBytes;
  // Two comment lines make a block of 5 + 2 * 64 = 133 bytes right before the record. Testing at
  // >= block first keeps at - block from wrapping around below zero.
  if (comments > 0 && at >= block && std::memcmp(&bytes[at - block], "COMNT", 5) == 0) cut -= block;
  // A mark left behind would give .bin art of 4000 bytes an odd length, which ParseBin refuses.
  if (cut > 0 && bytes[cut - 1] == kEndOfFile) --cut;
  bytes.resize(cut);
  return s;
}

Canvas ParseAnsi(const std::vector<uint8_t>& input, const std::string& name) {
  std::vector<uint8_t> bytes = input;
  CheckWidth(TakeSauce(bytes), name);
  AnsiCanvas canvas(name);
  for (size_t i = 0; i < bytes.size(); ++i) {
    uint8_t b = bytes[i];
    if (b == kEndOfFile) break;  // the end of the art: what follows is not drawn
    if (b == kEsc && i + 1 < bytes.size() && bytes[i + 1] == '[') {
      std::string params;
      size_t j = i + 2;
      while (j < bytes.size() && bytes[j] >= 0x20 && bytes[j] <= 0x3F)
        params += static_cast<char>(bytes[j++]);
      if (j >= bytes.size())
        throw ArtError(name + ": an escape sequence is cut off at the end of the file");
      if (bytes[j] >= 0x40 && bytes[j] <= 0x7E) canvas.Sequence(params, bytes[j]);
      // Leaves i on the last byte of the sequence, so the loop goes on after it. A byte that
      // cannot end a sequence is dropped along with it.
      i = j;
    } else if (b == kEsc) {
      continue;  // an escape that starts no sequence draws nothing
    } else if (b == '\r') {
      canvas.CarriageReturn();
    } else if (b == '\n') {
      canvas.LineFeed();
    } else if (b == '\t') {
      canvas.Tab();
    } else {
      canvas.Put(b);
    }
  }
  return canvas.Take();
}

Canvas ParseBin(const std::vector<uint8_t>& input, const std::string& name) {
  std::vector<uint8_t> bytes = input;
  CheckWidth(TakeSauce(bytes), name);
  if (bytes.size() % 2)
    throw ArtError(name + ": " + std::to_string(bytes.size()) +
                   " bytes is not a whole number of character and attribute pairs");
  Canvas c;
  // Rounds up to whole rows: 4002 bytes give 26 rows, and the rest of the last one stays blank.
  c.rows = static_cast<int>((bytes.size() + kRowBytes - 1) / kRowBytes);
  if (c.rows > kMaxRows)
    throw ArtError(name + ": the art runs past row " + std::to_string(kMaxRows));
  c.cells = BlankRows(c.rows);
  std::copy(bytes.begin(), bytes.end(), c.cells.begin());
  return c;
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::error_code ec;
  // Asked first because on some platforms a folder can be opened as a stream and fails only when
  // read.
  if (std::filesystem::is_directory(path, ec))
    throw ArtError(path + ": cannot be read: it is a folder");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ArtError(path + ": cannot be read: " + std::strerror(errno));
  // The iterators read the stream buffer directly, so a read error can come as an exception
  // instead of a stream flag; both end as an ArtError naming the path.
  try {
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    if (in.bad()) throw ArtError(path + ": cannot be read: " + std::strerror(errno));
    return bytes;
  } catch (const std::ios_base::failure& e) {
    throw ArtError(path + ": cannot be read: " + e.what());
  }
}

Canvas ReadArtFile(const std::string& path) {
  std::vector<uint8_t> bytes = ReadBytes(path);
  bool bin = path.size() >= 4 && path.compare(path.size() - 4, 4, ".bin") == 0;
  return bin ? ParseBin(bytes, path) : ParseAnsi(bytes, path);
}

}  // namespace art
