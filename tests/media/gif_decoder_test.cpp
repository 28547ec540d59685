/*
 * Tests the GIF decoder on files written to a temporary folder. The bytes come from the encoder,
 * from hand-written code streams, or from encoded pictures that are patched or cut afterwards.
 * Typically a test writes a file, reads its header, decodes it, and then looks at what is left in
 * globals and in the virtual machine: the recorded error, the colour count, video memory, the
 * palette and the speaker's events. One machine serves a whole test, so a later case starts from
 * the state the previous one left.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "pc/machine.h"
#include "tests/media/picture_fixture.h"

namespace {

using GifDecoder = PictureTest;

// One trip through encoder and decoder. A non-zero error does not mean wrong pixels: both cases
// that defer the clear code expect 9 together with a picture that matches.
struct PictureCase {
  const char* what;
  int width, height, colours;
  tools::GifWriteOptions options;
  uint8_t error;  // what the decoder records
};

TEST_F(GifDecoder, PicturesComeOutAsTheyWentIn) {
  const PictureCase cases[] = {
      {"full screen", 640, 480, 256, {}, 0},
      {"full screen interlaced", 640, 480, 256, {true}, 0},
      {"sixteen colours", 640, 480, 16, {}, 0},
      {"small interlaced", 13, 11, 4, {true}, 0},
      {"interlaced, fewer rows than a pass step", 9, 3, 4, {true}, 0},
      {"two colours", 5, 3, 2, {}, 0},
      {"single pixel", 1, 1, 2, {}, 0},
      {"narrower than the screen", 600, 20, 64, {}, 0},
      {"wider than the row buffer: each row is cut at the screen's edge", 1000, 12, 16, {}, 0},
      {"no leading clear code", 64, 64, 8, {false, false}, 0},
      {"clear code one code after the table is full", 300, 200, 256, {false, true, true}, 9},
      {"interlaced, clear code deferred", 640, 480, 256, {true, true, true}, 9},
  };
  for (const PictureCase& c : cases) {
    SCOPED_TRACE(c.what);
    tools::IndexedPicture pic = PatternPicture(c.width, c.height, c.colours);
    Write("p.gif", tools::EncodeGif(pic, c.options));
    // Video memory starts as 0xEE, so a zero found outside the picture shows that this decode
    // blanked it, not that it was never written.
    std::fill(machine->vesa.memory.begin(), machine->vesa.memory.end(), uint8_t{0xEE});
    Decode("p");
    EXPECT_EQ(PictureError, c.error);
    // The comparison stops at column 640 and row 480, so the 1000-pixel picture is judged on the
    // first 640 pixels of a row.
    EXPECT_EQ(FirstDifference(pic), -1);
    // Nothing beside or below the picture is touched (the mode set blanked it).
    for (int y = 0; y < 480; y += 7)
      for (int x = y < c.height ? c.width : 0; x < 640; ++x)
        ASSERT_EQ(Screen(x, y), 0) << x << "," << y;
  }
}

TEST_F(GifDecoder, RowsCrossingAWindowAreDrawnPixelByPixel) {
  tools::IndexedPicture pic = PatternPicture(640, 480, 256, 5);
  Write("p.gif", tools::EncodeGif(pic));
  Decode("p");
  ASSERT_EQ(FirstDifference(pic), -1);
  // Windows 1 to 4 each begin inside a row (102, 204, 307, 409): one move each.
  EXPECT_EQ(machine->vesa.windowMoves, 4u);
  // 640 x 480 is 307,200 bytes, or about 4.7 windows of 65,536, so the last row ends in window 4.
  EXPECT_EQ(CurrentWindow, 4);
}

TEST_F(GifDecoder, SecondPictureStartsInWindowZero) {
  tools::IndexedPicture first = PatternPicture(640, 480, 256, 1);
  tools::IndexedPicture second = PatternPicture(640, 480, 16, 2);
  Write("a.gif", tools::EncodeGif(first));
  Write("b.gif", tools::EncodeGif(second, {true}));
  Decode("a");
  // Unless the first picture leaves the last window selected, drawing the second correctly would
  // prove nothing about going back to window 0.
  ASSERT_EQ(CurrentWindow, 4);
  Decode("b");
  EXPECT_EQ(FirstDifference(second), -1);
  Write("c.gif", tools::EncodeGif(first));
  Decode("c");  // plain rows after an interlaced picture
  EXPECT_EQ(FirstDifference(first), -1);
}

struct StreamCase {
  const char* what;
  int width, minCodeSize;
  Codes codes;
  std::vector<uint8_t> pixels;  // row 0 as drawn
  uint8_t error;
};

// In the first case 2 and 1 draw themselves and make entry 6 = {2, 1}. Code 7 is not in the table
// yet, so it stands for the previous string plus that string's first pixel, {1, 1}, and becomes
// entry 7. That uses up the 3-bit codes, so 6 follows in 4 bits and draws 2, 1.
TEST_F(GifDecoder, HandMadeCodeStreams) {
  // Minimum code size 2: clear code 4, end code 5, first free entry 6.
  const StreamCase cases[] = {
      {"code equal to the next free entry",
       6,
       2,
       {{4, 3}, {2, 3}, {1, 3}, {7, 3}, {6, 4}, {5, 4}},
       {2, 1, 1, 1, 2, 1},
       0},
      {"repeat of the first code's string", 3, 2, {{4, 3}, {1, 3}, {6, 3}, {5, 3}}, {1, 1, 1}, 0},
      {"no clear code at the start", 4, 2, {{1, 3}, {2, 3}, {6, 3}, {5, 4}}, {1, 2, 1, 2}, 0},
      {"several clear codes in a row",
       2,
       2,
       {{4, 3}, {4, 3}, {4, 3}, {3, 3}, {2, 3}, {5, 3}},
       {3, 2},
       0},
      {"code above the next free entry",
       3,
       2,
       {{4, 3}, {1, 3}, {7, 3}, {2, 3}, {5, 4}},
       {1, 0, 2},
       8},
      {"first code above the next free entry", 2, 2, {{4, 3}, {7, 3}, {1, 3}, {5, 3}}, {0, 1}, 0},
      {"end code straight after a clear code",
       2,
       2,
       {{4, 3}, {1, 3}, {2, 3}, {4, 3}, {5, 3}},
       {1, 2},
       8},
      {"minimum code size 1", 2, 1, {{2, 2}, {1, 2}, {0, 2}, {3, 3}}, {1, 0}, 7},
      {"minimum code size 12 draws nothing", 2, 12, {{4096, 13}, {1, 13}}, {0, 0}, 7},
      {"data end before the end code", 2, 2, {{4, 3}, {1, 3}, {2, 3}}, {1, 2}, 5},
  };
  for (const StreamCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The colour table keeps four entries whatever the minimum code size, so sizes 1 and 12 do not
    // fit it.
    Write("s.gif", HandMadeGif(c.width, 1, 2, c.minCodeSize, c.codes));
    Decode("s");
    EXPECT_EQ(PictureError, c.error);
    // Row 0 starts at the first byte of video memory. Pixels that a stopped stream did not reach
    // are expected as 0.
    std::vector<uint8_t> row(machine->vesa.memory.begin(),
                             machine->vesa.memory.begin() + static_cast<long>(c.pixels.size()));
    EXPECT_EQ(row, c.pixels);
  }
}

TEST_F(GifDecoder, ZeroLengthBlockWhereCodesAreDueStopsTheDecoding) {
  // One-byte sub-blocks, then the terminator where the rest of the codes should be.
  std::vector<uint8_t> gif =
      HandMadeGif(4, 1, 2, 2, {{4, 3}, {1, 3}, {2, 3}, {3, 3}, {1, 3}, {5, 3}}, 1);
  // Six 3-bit codes are 18 bits, hence three blocks of a length byte and a data byte. Cutting four
  // bytes leaves two blocks, and the 0 added next sits where the third length was.
  gif.resize(gif.size() - 2 - 2 * 1);  // drop the last data block, the terminator and the trailer
  gif.push_back(0);
  Write("z.gif", gif);
  Decode("z");
  EXPECT_EQ(PictureError, 5);
  // A decode that stops early must still end with the speaker switched off.
  EXPECT_EQ(machine->speaker.takeEvents().back().hz, 0u);
}

TEST_F(GifDecoder, ClickSaysWhetherThePictureWasWhole) {
  struct Case {
    bool broken;
    unsigned hz;
  } cases[] = {{false, 200}, {true, 1100}};
  for (const Case& c : cases) {
    std::vector<uint8_t> gif = tools::EncodeGif(PatternPicture(20, 20, 4));
    if (c.broken) gif.resize(gif.size() / 2);
    Write("k.gif", gif);
    // Drops events from before this decode, so the two counted below are its own tone and the
    // switch-off.
    machine->speaker.takeEvents();
    Decode("k");
    std::vector<pc::SpeakerEvent> events = machine->speaker.takeEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].hz, c.hz);
    EXPECT_EQ(events[1].hz, 0u);
  }
}

TEST_F(GifDecoder, NameWithoutAPointGetsTheGifExtension) {
  Write("intro.gif", tools::EncodeGif(PatternPicture(8, 8, 16)));
  for (const char* name : {"intro", "intro.gif", "INTRO"}) {
    SCOPED_TRACE(name);
    // Without this, row 1 could still show the text of the previous name.
    ClearScreen();
    Decode(name);
    EXPECT_EQ(Row(1).substr(0, 12), "nb coul: 16 ");
    EXPECT_EQ(ColourCount, 16);
  }
}

// A picture that cannot be opened is a failed file operation like the others: a run-time error
// with the DOS code, raised at a place, for the error reporter to show.
TEST_F(GifDecoder, MissingPictureIsARunTimeError) {
  Write("intro.gif", tools::EncodeGif(PatternPicture(8, 8, 16)));
  // "intro." and "intro.gi" already contain a point, so they get no extension and do not reach
  // intro.gif, although it exists.
  for (const char* name : {"memb", "intro.", "intro.gi"}) {
    SCOPED_TRACE(name);
    ClearScreen();
    // Reset so that a non-zero segment below comes from this pass's error.
    ErrorAddr = {};
    try {
      ReadPictureHeader(name);
      FAIL() << "opened";
    } catch (const ProgramHalt& halt) {
      EXPECT_EQ(halt.code, 2);  // File not found
    }
    EXPECT_EQ(PictureError, kPictureNotOpened);
    EXPECT_NE(ErrorAddr.segment, 0);
    EXPECT_EQ(Row(1), std::string(80, ' '));
  }
}

// The picture's bytes with a local colour table of `bits` put in after the image descriptor.
std::vector<uint8_t> WithLocalTable(std::vector<uint8_t> gif, int bits) {
  // The low three bits of byte 10 hold n for 2^(n+1) colours of 3 bytes: n = 1 gives 12. The flags
  // byte ending the image descriptor is then at 13 + 12 + 9 = 34. This holds only if the
  // descriptor directly follows the global table.
  size_t global = 3u << ((gif[10] & 7) + 1);
  size_t packed = 13 + global + 9;
  gif[packed] = static_cast<uint8_t>(gif[packed] | 0x80 | (bits - 1));
  std::vector<uint8_t> table;
  for (int i = 0; i < (1 << bits) * 3; ++i) table.push_back(static_cast<uint8_t>(252 - i));
  gif.insert(gif.begin() + static_cast<long>(packed + 1), table.begin(), table.end());
  return gif;
}

TEST_F(GifDecoder, LocalColourTableGivesCountAndColours) {
  tools::IndexedPicture pic = PatternPicture(16, 4, 4);
  Write("l.gif", WithLocalTable(tools::EncodeGif(pic), 3));
  Decode("l");
  EXPECT_TRUE(HasLocalColours);
  EXPECT_EQ(ColourCount, 8);
  EXPECT_EQ(FirstDifference(pic), -1);
  // Entry i has red 252 - 3i, and the DAC takes its upper 6 bits: entry 7 gives 231 >> 2 = 57.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(machine->dac.entries[i][0], (252 - i * 3) >> 2);
}

TEST_F(GifDecoder, HeaderFaultsAreForgottenAndDecodingStaysInBounds) {
  tools::IndexedPicture pic = PatternPicture(32, 8, 4);
  std::vector<uint8_t> good = tools::EncodeGif(pic);
  std::vector<uint8_t> extension = good;  // a graphic control extension after the colour table
  const uint8_t gce[] = {0x21, 0xF9, 4, 0, 0, 0, 0, 0};
  extension.insert(extension.begin() + 13 + 12, std::begin(gce), std::end(gce));
  std::vector<uint8_t> signature = good;
  signature[0] = 'J';
  std::vector<uint8_t> noTable = good;
  noTable[10] &= 0x7F;
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    uint16_t colourCount;
  } cases[] = {
      {"extension block", extension, 4},
      {"signature", signature, 4},
      {"no global table: the count stays", noTable, 4},
      {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 20), 4},
      {"empty file", {}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write("good.gif", good);
    // A good picture first leaves the count at 4, which the cases without a readable table then
    // have to keep.
    Decode("good");
    Write("h.gif", c.bytes);
    ReadPictureHeader("h");
    EXPECT_EQ(PictureError, 0);
    EXPECT_EQ(ColourCount, c.colourCount);
    // The pixels are not checked here; decoding has to return and leave the file open, so that the
    // close succeeds.
    DecodePicture(false);
    EXPECT_EQ(machine->dos.close(PictureFile), 0);
  }
}

}  // namespace
