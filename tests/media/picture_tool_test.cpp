/*
 * Exercises the converter that turns outside GIF and PNG files into pictures the magazine can
 * show. Files are built on the spot and go through ReadAnyGif or ConvertPictureFile, which return
 * a picture or nothing and fill a list of notes and an error text. The tests then compare pixels,
 * colours and notes with what the input calls for. The foreign GIFs go one step further: the
 * result is encoded again and drawn by the magazine's own decoder, so both ends must agree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frontends/common/snapshot.h"
#include "pc/raster.h"
#include "tests/media/picture_fixture.h"
#include "tools/gif/convert.h"
#include "tools/gif/picture_files.h"

namespace {

using PictureTool = PictureTest;

// True when some note contains the text, so the tests need only the telling part of each sentence.
bool Mentions(const std::vector<std::string>& notes, const std::string& what) {
  return std::any_of(notes.begin(), notes.end(),
                     [&](const std::string& n) { return n.find(what) != std::string::npos; });
}

// A GIF89a as other programs write it: a graphic control extension, a comment, a picture placed
// at 3,2 with a local colour table, then a second picture.
std::vector<uint8_t> ForeignGif(const tools::IndexedPicture& pic, bool interlaced) {
  // The encoder's output is taken apart by offset: 6 bytes of signature, 7 of screen descriptor,
  // the global table from byte 13, then the image descriptor and its data, with the trailer as the
  // last byte.
  std::vector<uint8_t> plain = tools::EncodeGif(pic, {interlaced});
  // The low three bits of byte 10 hold the table size as a power of two less one: a value of 3
  // means 16 colours, so 3 << 4 = 48 bytes.
  size_t table = 3u << ((plain[10] & 7) + 1);
  std::vector<uint8_t> out(plain.begin(), plain.begin() + 6);
  out[4] = '9';
  out.insert(out.end(), plain.begin() + 6, plain.begin() + 13);
  out[10] &= 0x7F;  // no global table
  const uint8_t gce[] = {0x21, 0xF9, 4, 0, 0, 0, 0, 0};
  const uint8_t comment[] = {0x21, 0xFE, 3, 'h', 'i', '!', 0};
  out.insert(out.end(), std::begin(gce), std::end(gce));
  out.insert(out.end(), std::begin(comment), std::end(comment));
  // From the image descriptor up to, but without, the trailer, because more blocks still follow
  // before the file ends.
  std::vector<uint8_t> image(plain.begin() + 13 + static_cast<long>(table), plain.end() - 1);
  image[1] = 3;  // left
  image[3] = 2;  // top
  // Bit 7 announces a local table and the low bits copy the global table's size. The old bits are
  // kept by the OR, since the interlace flag lives in the same byte.
  image[9] = static_cast<uint8_t>(image[9] | 0x80 | (plain[10] & 7));
  // A local table belongs between the 10-byte descriptor and the minimum code size, so the image
  // is split there.
  out.insert(out.end(), image.begin(), image.begin() + 10);
  out.insert(out.end(), plain.begin() + 13, plain.begin() + 13 + static_cast<long>(table));
  out.insert(out.end(), image.begin() + 10, image.end());
  out.insert(out.end(), image.begin(), image.end());  // a second picture
  out.push_back(0x3B);
  return out;
}

TEST_F(PictureTool, ForeignGifsBecomeOnePlainPictureTheMagazineReads) {
  for (bool interlaced : {false, true}) {
    SCOPED_TRACE(interlaced);
    tools::IndexedPicture pic = PatternPicture(50, 21, 16, 3);
    std::vector<std::string> notes;
    std::string error;
    auto read = tools::ReadAnyGif(ForeignGif(pic, interlaced), notes, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->pixels, pic.pixels);
    EXPECT_EQ(read->colours, pic.colours);
    // The graphic control extension and the comment make the two.
    EXPECT_TRUE(Mentions(notes, "2 extension block(s) left out"));
    EXPECT_TRUE(Mentions(notes, "local colour table"));
    EXPECT_TRUE(Mentions(notes, "position 3,2"));
    EXPECT_TRUE(Mentions(notes, "only the first picture"));
    // Compared with the loop's flag, so the note must also be absent when the rows were already in
    // order.
    EXPECT_EQ(Mentions(notes, "interlace removed"), interlaced);

    // The second half of the trip: what was read is written as a plain GIF and drawn by the
    // magazine. FirstDifference compares from the screen's corner, so the offset 3,2 must be gone
    // by now.
    Write("conv.gif", tools::EncodeGif(*read));
    Decode("conv");
    EXPECT_EQ(PictureError, 0);
    EXPECT_EQ(FirstDifference(pic), -1);
  }
}

TEST_F(PictureTool, BrokenGifsAreRefusedOrReadSafely) {
  // The cuts below are byte counts into this file. The header takes 13 bytes, so a cut at 17
  // leaves four bytes of colour table, while the cut at 40 falls after the table and the
  // descriptor.
  std::vector<uint8_t> good = tools::EncodeGif(PatternPicture(30, 10, 4));
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    bool reads;
  } cases[] = {
      {"not a GIF", {'P', 'N', 'G'}, false},
      {"cut in the colour table", std::vector<uint8_t>(good.begin(), good.begin() + 17), false},
      {"cut in the picture data", std::vector<uint8_t>(good.begin(), good.begin() + 40), true},
      {"no picture", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x3B}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> notes;
    std::string error;
    auto read = tools::ReadAnyGif(c.bytes, notes, error);
    EXPECT_EQ(read.has_value(), c.reads);
    // Picture and error exclude each other: data that stop early still give a picture, and then no
    // error is set.
    EXPECT_EQ(error.empty(), c.reads);
  }
}

// Every picture comes out as the whole 640x480 screen: a smaller one scaled by a whole factor and
// centred on black, a larger one scaled down, and each change said.
TEST_F(PictureTool, PngsAreFittedToTheColourTableAndTheScreen) {
  // The factor is the largest whole one that fits both ways: 64x40 allows 10 across and 12 down,
  // so 10 gives 640x400. Scaling down keeps the shape instead: 700x500 becomes 640 wide and 500 *
  // 640 / 700 = 457 high.
  struct Case {
    const char* what;
    int width, height, colours;
    int scale;  // whole factor, 0 when scaled down
    int shownWidth, shownHeight;
    std::vector<const char*> notes;
  } cases[] = {
      {"the screen's size, kept exactly", 640, 480, 200, 1, 640, 480, {}},
      {"many colours, reduced", 640, 480, 2000, 1, 640, 480, {"2000 colours reduced to 256"}},
      {"320x200, doubled and letterboxed",
       320,
       200,
       3,
       2,
       640,
       400,
       {"scaled 2 times from 320x200 to 640x400", "letterboxed to 640x480"}},
      {"small, scaled up", 64, 40, 200, 10, 640, 400, {"scaled 10 times", "letterboxed"}},
      {"larger than the screen, scaled down",
       800,
       600,
       3,
       0,
       640,
       480,
       {"scaled down from 800x600 to 640x480"}},
      {"wider than the screen",
       700,
       500,
       3,
       0,
       640,
       457,
       {"scaled down from 700x500 to 640x457", "letterboxed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pc::Frame frame;
    frame.width = c.width;
    frame.height = c.height;
    for (int i = 0; i < c.width * c.height; ++i) {
      // The colours must be distinct for the count in the notes to hold. Blue, v * 7 modulo 256,
      // differs for each low byte of v, and green carries the high bits: 0 and 1 share red 1 but
      // have blue 0 and 7, and 257 repeats 1 except for green 16.
      int v = i % c.colours;
      frame.rgb.push_back(static_cast<uint8_t>((v & 255) | 1));  // never black
      frame.rgb.push_back(static_cast<uint8_t>(v >> 8 << 4));
      frame.rgb.push_back(static_cast<uint8_t>(v * 7));
    }
    std::string error;
    ASSERT_TRUE(frontends::WritePng(dir.file("in.png"), frame, error)) << error;
    std::vector<std::string> notes;
    auto pic = tools::ConvertPictureFile(dir.file("in.png"), notes, error);
    ASSERT_TRUE(pic) << error;
    EXPECT_LE(pic->colours.size(), 256u);
    EXPECT_EQ(pic->width, 640);
    EXPECT_EQ(pic->height, 480);
    // The count is checked as well as the texts, so an unexpected note fails too; a picture of the
    // right size and few colours must give none.
    EXPECT_EQ(notes.size(), c.notes.size());
    for (const char* note : c.notes)
      EXPECT_TRUE(Mentions(notes, note)) << note << " / " << (notes.empty() ? "" : notes[0]);
    // The division drops a half: 457 rows leave 23 over, 11 above the picture and 12 below.
    const int left = (640 - c.shownWidth) / 2, top = (480 - c.shownHeight) / 2;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        tools::Rgb got = pic->colours[pic->at(x, y)];
        bool inside = x >= left && x < left + c.shownWidth && y >= top && y < top + c.shownHeight;
        // Reduced or scaled-down pictures match neither branch inside their area, so there only
        // size, notes and black borders are checked.
        if (!inside) {
          ASSERT_TRUE(got[0] == 0 && got[1] == 0 && got[2] == 0) << x << "," << y;
        } else if (c.scale && c.colours <= 256) {
          // Without a reduction every pixel keeps its colour, the same over each scaled block.
          int sx = (x - left) / c.scale, sy = (y - top) / c.scale;
          // For the 64x40 case, screen pixel 25,60 lies 20 rows below the top border of 40, so it
          // comes from source pixel 2,2, at byte (2 * 64 + 2) * 3 = 390.
          const uint8_t* want = &frame.rgb[(static_cast<size_t>(sy) * c.width + sx) * 3];
          ASSERT_TRUE(got[0] == want[0] && got[1] == want[1] && got[2] == want[2]) << x << "," << y;
        }
      }
  }
}

}  // namespace
