/*
 * Packs a 25-row page into run-length code and checks the result by decoding it again.
 * EncodeCrunched splits each row into runs of equal cells and passes them to an Encoder, which
 * first brings the colours up to date and then writes the cells. CrunchToSize wraps this: it
 * refuses art that breaks the limits on rows, spaces or size, pads the code, and compares what
 * DecodeOntoBlank draws with the page. Pages must hold kPageBytes bytes, as cells are indexed
 * without a check.
 */
#include "tools/art/crunch.h"

#include "formats/crunched/crunched_screen.h"
#include "tools/art/art_canvas.h"

namespace art {

namespace {
using crunched::kBlinkToggle, crunched::kCharacterRun, crunched::kNewLine, crunched::kNothing,
    crunched::kSpaceRun;
constexpr uint8_t kFirstLiteral = crunched::kFirstCharacter;
constexpr size_t kLongestRun = 256;

class Encoder {
 public:
  std::vector<uint8_t> out;

  // Writes only the parts that differ: codes 0 to 15 set the foreground, 16 to 23 the background.
  // Blink has just a toggle, so attr_ must match the decoder's state at all times; one missed
  // update would invert blinking from there on.
  void Attribute(uint8_t want) {
    if ((attr_ & 0x0F) != (want & 0x0F)) out.push_back(want & 0x0F);
    if ((attr_ & 0x70) != (want & 0x70))
      out.push_back(static_cast<uint8_t>(16 + ((want >> 4) & 7)));
    if ((attr_ & 0x80) != (want & 0x80)) out.push_back(kBlinkToggle);
    attr_ = want;
  }
  void Start(uint8_t first) {
    // The code opens with a foreground and a background code, whatever the first cell needs.
    out.push_back(first & 0x0F);
    out.push_back(static_cast<uint8_t>(16 + ((first >> 4) & 7)));
    // With blink left out of attr_, Attribute adds just the toggle when the first cell needs it:
    // 0x9E gives 14, 17 and then kBlinkToggle.
    attr_ = first & 0x7F;
    Attribute(first);
  }
  // `count` cells of `ch` in the current attribute.
  void Cells(uint8_t ch, size_t count) {
    while (count > 0) {
      size_t n = count < kLongestRun ? count : kLongestRun;
      // Lengths are stored less one, so 256 fits a byte. A space run takes two bytes and a
      // character run three, so they pay from 3 and 4 cells on. Characters below kFirstLiteral
      // would be read as codes, so even a single one goes out as a run.
      if (ch == ' ' && n >= 3) {
        out.push_back(kSpaceRun);
        out.push_back(static_cast<uint8_t>(n - 1));
      } else if (ch < kFirstLiteral || n >= 4) {
        out.push_back(kCharacterRun);
        out.push_back(static_cast<uint8_t>(n - 1));
        out.push_back(ch);
      } else {
        out.insert(out.end(), n, ch);
      }
      count -= n;
    }
  }

 private:
  uint8_t attr_ = 0;
};

bool Blank(const std::vector<uint8_t>& page, size_t cell) {
  return page[cell * 2] == kBlankChar && page[cell * 2 + 1] == kBlankAttr;
}
}  // namespace

std::vector<uint8_t> EncodeCrunched(const std::vector<uint8_t>& page, int drawRows,
                                    const std::vector<CellArea>& drawn) {
  // Areas count from 1: cell 85 is column 6 of row 2.
  auto mustDraw = [&](size_t cell) {
    for (const auto& a : drawn)
      if (a.Holds(static_cast<int>(cell % kColumns) + 1, static_cast<int>(cell / kColumns) + 1))
        return true;
    return false;
  };
  Encoder e;
  bool started = false;
  for (int row = 0; row < kScreenRows; ++row) {
    size_t first = static_cast<size_t>(row) * kColumns;
    // Ends up one past the last cell that is not blank or has to be drawn; blanks before it are
    // encoded, those after it skipped. Rows from drawRows on stay empty even inside an area of
    // drawn.
    size_t end = first;
    if (row < drawRows)
      for (size_t c = first; c < first + kColumns; ++c)
        if (!Blank(page, c) || mustDraw(c)) end = c + 1;
    for (size_t c = first; c < end;) {
      uint8_t ch = page[c * 2], attr = page[c * 2 + 1];
      size_t n = 1;
      while (c + n < end && page[(c + n) * 2] == ch && page[(c + n) * 2 + 1] == attr) ++n;
      if (!started) {
        e.Start(attr);
        started = true;
      }
      e.Attribute(attr);
      e.Cells(ch, n);
      c += n;
    }
    // A blank first row still gets the opening colour codes, ahead of its new-line code.
    if (!started) {
      e.Start(kBlankAttr);
      started = true;
    }
    e.out.push_back(kNewLine);
  }
  return e.out;
}

std::vector<uint8_t> DecodeOntoBlank(const std::vector<uint8_t>& code) {
  std::vector<uint8_t> page = BlankRows(kScreenRows);
  // The length goes over as 16 bits, so callers must keep the code at 65535 bytes or fewer.
  DecodeCrunchedScreen(code.data(), static_cast<uint16_t>(code.size()), page.data());
  return page;
}

std::vector<uint8_t> CrunchToSize(const std::vector<uint8_t>& page, int drawRows, size_t size,
                                  const std::string& what, const std::vector<CellArea>& spaces) {
  for (size_t c = static_cast<size_t>(drawRows) * kColumns;
       c < static_cast<size_t>(kScreenRows) * kColumns; ++c)
    if (!Blank(page, c))
      throw ArtError(what + ": the art reaches row " + std::to_string(c / kColumns + 1) +
                     ", but only rows 1 to " + std::to_string(drawRows) +
                     " may be drawn (the program writes below them): clear the rows from " +
                     std::to_string(drawRows + 1) + " on");
  for (size_t c = 0; c < static_cast<size_t>(kScreenRows) * kColumns; ++c) {
    int column = static_cast<int>(c % kColumns) + 1, row = static_cast<int>(c / kColumns) + 1;
    for (const auto& a : spaces)
      if (a.Holds(column, row) && page[c * 2] != ' ')
        throw ArtError(what + ": column " + std::to_string(column) + " of row " +
                       std::to_string(row) +
                       " must be a space, for the text drawn over it: put a space there");
  }
  if (size > 0xFFFF) throw ArtError(what + ": a crunched screen holds at most 65535 bytes");
  std::vector<uint8_t> code = EncodeCrunched(page, drawRows, spaces);
  if (code.size() > size)
    throw ArtError(what + ": the crunched art is " + std::to_string(code.size()) + " bytes, " +
                   std::to_string(code.size() - size) + " bytes too large for its " +
                   std::to_string(size) +
                   "-byte screen: cut rows or simplify the shading (fewer colour changes and " +
                   "more runs of one character)");
  code.resize(size, kNothing);
  if (DecodeOntoBlank(code) != page)
    throw ArtError(what + ": the crunched code does not give back the page");  // an encoder fault
  return code;
}

}  // namespace art
