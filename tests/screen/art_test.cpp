// The art toolchain: reading .ans and .bin art, and the crunched encoder against the decoder.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "formats/crunched/crunched_screen.h"
#include "tests/support/temp_dir.h"
#include "tools/art/art_reader.h"
#include "tools/art/crunch.h"

namespace {
// Copying by iterators keeps zero bytes and bytes from 0x80 up, both of which the art and its
// SAUCE record contain.
std::vector<uint8_t> Bytes(const std::string& s) {
  return {s.begin(), s.end()};
}

struct Cell {
  int column, row;  // 1-based
  uint8_t ch, attr;
};
// Cells are character and attribute pairs, 80 to a row. Column 1 of row 3 is at (2 * 80 + 0) * 2 =
// 320. Nothing checks the range, so callers must ask only for cells the canvas holds.
uint8_t Ch(const art::Canvas& c, int column, int row) {
  return c.cells[static_cast<size_t>((row - 1) * 80 + column - 1) * 2];
}
uint8_t Attr(const art::Canvas& c, int column, int row) {
  return c.cells[static_cast<size_t>((row - 1) * 80 + column - 1) * 2 + 1];
}

// Gives the text of the ArtError that f throws, or an empty string if it throws nothing, so a
// search for expected words then fails. Other exceptions pass through to the test framework.
std::string Message(const std::function<void()>& f) {
  try {
    f();
  } catch (const art::ArtError& e) {
    return e.what();
  }
  return "";
}

// Builds the end-of-file mark, an optional comment block and the 128-byte SAUCE record, in that
// order. The field lengths must keep adding up to 128, because readers find the record by counting
// back from the end of the file.
std::string Sauce(uint16_t width, int comments) {
  std::string s = "SAUCE00" + std::string(35, ' ') + std::string(20, ' ') + std::string(20, ' ');
  s += "20261222";            // date
  s += std::string(4, '\0');  // file size
  s += '\x01';                // character
  s += '\x01';                // ANSI
  s += static_cast<char>(width & 0xFF);
  s += static_cast<char>(width >> 8);
  s += std::string(6, '\0');  // height, TInfo3, TInfo4
  s += static_cast<char>(comments);
  s += std::string(23, '\0');  // flags and font name
  std::string block;
  // Each comment takes 64 bytes after the 5-byte tag, so two comments make a block of 133 bytes.
  if (comments) block = "COMNT" + std::string(static_cast<size_t>(comments) * 64, 'c');
  return "\x1a" + block + s;
}
}  // namespace

TEST(ArtReader, AnsiArtOnAnEightyColumnCanvas) {
  struct Case {
    const char* what;
    std::string ans;
    int rows;
    std::vector<Cell> cells;
  } cases[] = {
      {"untouched cells are blank", "a", 1, {{1, 1, 'a', 0x07}, {2, 1, ' ', 0x07}}},
      {"colours", "\x1b[1;33;44mY\x1b[0mn", 1, {{1, 1, 'Y', 0x1E}, {2, 1, 'n', 0x07}}},
      {"blink and reverse", "\x1b[5;31;42mb\x1b[0;7mr", 1, {{1, 1, 'b', 0xA4}, {2, 1, 'r', 0x70}}},
      {"bright foregrounds", "\x1b[94mx", 1, {{1, 1, 'x', 0x09}}},
      {"CR LF starts a row", "ab\r\ncd", 2, {{1, 2, 'c', 0x07}}},
      {"79 cells then CR LF is one row",
       std::string(79, '=') + "\r\nz",
       2,
       {{79, 1, '=', 0x07}, {1, 2, 'z', 0x07}}},
      {"80 cells move on to the next row, so CR LF then leaves an empty one",
       std::string(80, '=') + "\r\nz",
       3,
       {{80, 1, '=', 0x07}, {1, 2, ' ', 0x07}, {1, 3, 'z', 0x07}}},
      {"80 cells then more wraps", std::string(80, '=') + "z", 2, {{1, 2, 'z', 0x07}}},
      {"the cursor stands on the next row once the 80th cell is written",
       std::string(80, '=') + "\x1b[Au",
       1,
       {{1, 1, 'u', 0x07}, {2, 1, '=', 0x07}}},
      {"cursor position", "\x1b[3;10Hp", 3, {{10, 3, 'p', 0x07}}},
      {"cursor forward", "a\x1b[5Cb", 1, {{7, 1, 'b', 0x07}}},
      {"cursor up", "\r\n\r\n\x1b[2Au", 1, {{1, 1, 'u', 0x07}}},
      {"control characters are glyphs", "\x01\x03", 1, {{1, 1, 0x01, 0x07}, {2, 1, 0x03, 0x07}}},
      {"CP437 bytes pass through", "\xdb\xb0", 1, {{1, 1, 0xDB, 0x07}, {2, 1, 0xB0, 0x07}}},
      {"a clear wipes the canvas", "old\x1b[2Jn", 1, {{1, 1, 'n', 0x07}, {2, 1, ' ', 0x07}}},
      {"private sequences draw nothing", "\x1b[?7hq", 1, {{1, 1, 'q', 0x07}}},
      {"the end-of-file mark ends the art",
       "k\x1a junk",
       1,
       {{1, 1, 'k', 0x07}, {2, 1, ' ', 0x07}}},
      {"save and restore", "\x1b[s\x1b[2;2Hx\x1b[uy", 2, {{1, 1, 'y', 0x07}, {2, 2, 'x', 0x07}}},
  };
  for (const auto& c : cases) {
    art::Canvas canvas = art::ParseAnsi(Bytes(c.ans), "case.ans");
    // Rows are counted by what is drawn, not by where the cursor has been: two line feeds, a move
    // back up and one letter still make one row.
    EXPECT_EQ(canvas.rows, c.rows) << c.what;
    for (const auto& cell : c.cells) {
      EXPECT_EQ(Ch(canvas, cell.column, cell.row), cell.ch) << c.what;
      // ANSI numbers red 1 and blue 4, the text attribute the other way round. For 5;31;42 this
      // gives blink 0x80, green background 0x20 and red 0x04, together 0xA4.
      EXPECT_EQ(Attr(canvas, cell.column, cell.row), cell.attr) << c.what;
    }
  }
}

TEST(ArtReader, SauceIsReadAndLeftOut) {
  for (int comments : {0, 2}) {
    std::vector<uint8_t> bytes = Bytes("\x1b[32mart" + Sauce(80, comments));
    art::Canvas canvas = art::ParseAnsi(bytes, "s.ans");
    EXPECT_EQ(canvas.rows, 1);
    // Column 4 directly follows the three letters, so a blank there shows that neither the
    // end-of-file mark nor the record was drawn.
    EXPECT_EQ(Ch(canvas, 4, 1), ' ') << comments;
    // TakeSauce cuts the record, its comments and the mark off the vector it is given, so it works
    // on a copy.
    std::vector<uint8_t> copy = bytes;
    auto sauce = art::TakeSauce(copy);
    ASSERT_TRUE(sauce);
    EXPECT_EQ(sauce->width, 80);
    EXPECT_EQ(copy, Bytes("\x1b[32mart"));
  }
  std::string bin = "A\x1f" + Sauce(80, 1);
  // The offset is counted from the end because the comment block in front of the record varies in
  // length. Byte 94 of the record is its data type, after 82 bytes of tag and texts, 8 of date and
  // 4 of file size.
  bin[bin.size() - 128 + 94] = 5;  // binary text
  art::Canvas b = art::ParseBin(Bytes(bin), "s.bin");
  EXPECT_EQ(Ch(b, 1, 1), 'A');
  EXPECT_EQ(Attr(b, 1, 1), 0x1F);
  EXPECT_EQ(Ch(b, 2, 1), ' ');
}

TEST(ArtReader, ProblemsNameTheFile) {
  TempDir dir;
  dir.write("odd.bin", "abc");
  dir.write("wide.ans", "x" + Sauce(160, 0));
  dir.write("tall.ans", std::string(30, '\n') + "x");
  struct Case {
    std::string file;
    const char* problem;
  } cases[] = {
      {dir.file("missing.ans"), "cannot be read"},
      {dir.path(), "cannot be read"},
      {dir.file("odd.bin"), "character and attribute pairs"},
      {dir.file("wide.ans"), "160 columns wide"},
  };
  for (const auto& c : cases) {
    std::string m = Message([&] { art::ReadArtFile(c.file); });
    EXPECT_NE(m.find(c.file), std::string::npos) << m;
    EXPECT_NE(m.find(c.problem), std::string::npos) << m;
  }
  // Reading a tall file succeeds. Height is judged only when Rows is called with the number of
  // rows available: thirty line feeds put the x on row 31, and 31 - 25 = 6 too many.
  art::Canvas tall = art::ReadArtFile(dir.file("tall.ans"));
  std::string m = Message([&] { tall.Rows(25, "tall.ans"); });
  EXPECT_NE(m.find("31 rows tall, 6 more than the 25 rows of the screen: cut it to 25 rows"),
            std::string::npos)
      << m;
  EXPECT_EQ(m.find("issue.txt"), std::string::npos) << m;
  // A tall screen may instead be given the art's rows.
  m = Message([&] { tall.Rows(30, "tall.ans"); });
  EXPECT_NE(m.find("cut it to 30 rows, or give the screen 31 rows in issue.txt"), std::string::npos)
      << m;
  // The limit applies to cursor movement as well: this art draws no cell at all and is still
  // refused.
  m = Message([&] { art::ParseAnsi(Bytes("\x1b[2000B"), "deep.ans"); });
  EXPECT_NE(m.find("deep.ans: the art runs past row 1000"), std::string::npos) << m;
}

TEST(Crunch, EncoderGivesBackRandomPages) {
  // A fixed seed gives the same pages on every run, so the round number printed on failure is
  // enough to reproduce it.
  std::mt19937 random(1222);
  for (int round = 0; round < 200; ++round) {
    std::vector<uint8_t> page = art::BlankRows(25);
    // Runs of a few characters and colours, with blanks, control characters and blink.
    int palette = 1 + round % 6;
    for (size_t i = 0; i < 2000;) {
      // Every third round allows runs of up to 300 cells, more than the 256 that one run code can
      // draw, so the encoder has to split them. The other rounds keep runs to 12 cells at most.
      size_t run = 1 + random() % (round % 3 == 0 ? 300 : 12);
      uint8_t ch = static_cast<uint8_t>(random() % 4 == 0 ? ' ' : random() % 256);
      // With a palette of 1 the remainder is always 0, so those rounds use the blank colour
      // throughout. Larger palettes mix in more random attributes.
      uint8_t attr = static_cast<uint8_t>(random() % palette == 0 ? 0x07 : random() % 256);
      for (size_t k = 0; k < run && i < 2000; ++k, ++i) {
        page[i * 2] = ch;
        page[i * 2 + 1] = attr;
      }
    }
    int drawRows = round % 5 == 0 ? 20 : 25;
    // Rows below drawRows must be blank, since the code does not draw them and CrunchToSize
    // refuses art that reaches below its last row. For 20 rows the blanking starts at byte 3200.
    for (size_t i = static_cast<size_t>(drawRows) * 160; i < 4000; i += 2) {
      page[i] = ' ';
      page[i + 1] = 0x07;
    }
    std::vector<uint8_t> code = art::EncodeCrunched(page, drawRows);
    ASSERT_EQ(art::DecodeOntoBlank(code), page) << round;
    // Asking for 17 bytes more than needed checks that the code is padded to the exact size.
    ASSERT_EQ(art::CrunchToSize(page, drawRows, code.size() + 17, "r").size(), code.size() + 17);
  }
}

TEST(Crunch, ExactSizesAndItsFailures) {
  std::vector<uint8_t> page = art::BlankRows(25);
  // A blank page is the opening colours and 25 new lines.
  EXPECT_EQ(art::EncodeCrunched(page, 25).size(), 27u);
  page[0] = 'A';
  std::vector<uint8_t> code = art::CrunchToSize(page, 25, 940, "one.ans");
  EXPECT_EQ(code.size(), 940u);
  EXPECT_EQ(art::DecodeOntoBlank(code), page);

  // One letter adds one byte to the 27 of a blank page, giving 28, which is 8 more than the 20
  // allowed.
  std::string m = Message([&] { art::CrunchToSize(page, 25, 20, "one.ans"); });
  EXPECT_NE(m.find("one.ans: the crunched art is 28 bytes, 8 bytes too large"), std::string::npos)
      << m;

  // This is the first cell of row 25, two rows below the last one that the next call may draw.
  page[24 * 160] = 'x';
  m = Message([&] { art::CrunchToSize(page, 23, 940, "status.ans"); });
  EXPECT_NE(m.find("status.ans: the art reaches row 25, but only rows 1 to 23"), std::string::npos)
      << m;

  std::vector<uint8_t> tags = art::BlankRows(25);
  art::CellArea area{54, 72, 13, 20};
  code = art::CrunchToSize(tags, 23, 1623, "status.ans", {area});
  // On a blank page a drawn space looks the same as a skipped cell. Decoding over 0xEE shows that
  // the area's corners, column 54 of row 13 and column 72 of row 20, really are written, while
  // column 73 is left alone.
  std::vector<uint8_t> marked(4000, 0xEE);
  art::DecodeOntoBlank(code);
  DecodeCrunchedScreen(code.data(), static_cast<uint16_t>(code.size()), marked.data());
  EXPECT_EQ(marked[(12 * 80 + 53) * 2], ' ');
  EXPECT_EQ(marked[(19 * 80 + 71) * 2], ' ');
  EXPECT_EQ(marked[(12 * 80 + 72) * 2], 0xEE);
  // Row index 14 and column index 60 are row 15 and column 61, inside the area that has to stay
  // spaces.
  tags[(14 * 80 + 60) * 2] = '*';
  m = Message([&] { art::CrunchToSize(tags, 23, 1623, "status.ans", {area}); });
  EXPECT_NE(m.find("column 61 of row 15 must be a space"), std::string::npos) << m;
}
