// velk-picture convert, the tool itself, on pictures as other programs write them: a full colour
// table with no black, transparency in a GIF, a 16-bit PNG, and files that are no picture.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "frontends/common/snapshot.h"
#include "pc/raster.h"
#include "tests/support/temp_dir.h"
#include "tools/gif/gif_writer.h"
#include "tools/gif/picture_files.h"

namespace {
namespace fs = std::filesystem;

struct Converted {
  int exitCode = -1;
  std::string out, err;
  std::optional<tools::IndexedPicture> picture;  // the reference beside the GIF written
};

Converted Convert(const TempDir& dir, const std::string& in) {
  const fs::path tool =
      fs::path(VELK_BINARY).parent_path().parent_path() / "tools" / "velk-picture";
  fs::remove(dir.file("out.gif"));
  fs::remove(dir.file("out.pix"));
  std::string command = "'" + tool.string() + "' convert '" + dir.file(in) + "' '" +
                        dir.file("out.gif") + "' --reference '" + dir.file("out.pix") + "' >'" +
                        dir.file("stdout") + "' 2>'" + dir.file("stderr") + "'";
  int status = std::system(command.c_str());
  Converted c;
  if (WIFEXITED(status)) c.exitCode = WEXITSTATUS(status);
  c.out = dir.read("stdout");
  c.err = dir.read("stderr");
  if (dir.exists("out.pix")) {
    std::string pix = dir.read("out.pix");
    c.picture = tools::DecodeReference(std::vector<uint8_t>(pix.begin(), pix.end()));
  }
  return c;
}

void WriteBytes(const TempDir& dir, const std::string& name, const std::vector<uint8_t>& b) {
  dir.write(name, std::string(b.begin(), b.end()));
}

tools::Rgb ColourAt(const tools::IndexedPicture& pic, int x, int y) {
  return pic.colours[pic.at(x, y)];
}

// A 16-bit RGB PNG of one colour, with no word on its gamma, as image editors write them.
void WriteSixteenBitPng(const std::string& path, int w, int h, const uint16_t rgb[3]) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_TRUE(f);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 16,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<uint8_t> row(static_cast<size_t>(w) * 6);
  for (int x = 0; x < w; ++x)
    for (int k = 0; k < 3; ++k) {
      row[static_cast<size_t>(x) * 6 + k * 2] = static_cast<uint8_t>(rgb[k] >> 8);
      row[static_cast<size_t>(x) * 6 + k * 2 + 1] = static_cast<uint8_t>(rgb[k]);
    }
  for (int y = 0; y < h; ++y) png_write_row(png, row.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
}
}  // namespace

// The bars around a smaller picture are black, also where its colour table is full and holds no
// black: a colour no pixel uses, else the nearest of two alike, gives way to it.
TEST(VelkPicture, LetterboxBarsAreBlackWhateverTheColourTable) {
  struct Case {
    const char* what;
    bool gif;
    bool allUsed;
  } cases[] = {
      {"PNG of 256 colours", false, true},
      {"GIF of 256 colours, all used", true, true},
      {"GIF of 256 colours, one unused", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const int w = 64, h = 40;
    tools::IndexedPicture pic;
    pic.width = w;
    pic.height = h;
    for (int i = 0; i < 256; ++i)  // olive to grey to red: never black
      pic.colours.push_back(
          {static_cast<uint8_t>(128 + i / 2), static_cast<uint8_t>(128), static_cast<uint8_t>(i)});
    for (int i = 0; i < w * h; ++i)
      pic.pixels.push_back(static_cast<uint8_t>(i % (c.allUsed ? 256 : 255)));
    if (c.gif) {
      WriteBytes(dir, "in.gif", tools::EncodeGif(pic));
    } else {
      pc::Frame frame;
      frame.width = w;
      frame.height = h;
      for (uint8_t p : pic.pixels)
        frame.rgb.insert(frame.rgb.end(), pic.colours[p].begin(), pic.colours[p].end());
      std::string error;
      ASSERT_TRUE(frontends::WritePng(dir.file("in.gif"), frame, error)) << error;
    }
    Converted r = Convert(dir, "in.gif");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(r.picture);
    EXPECT_LE(r.picture->colours.size(), 256u);
    for (auto [x, y] : {std::pair{0, 0}, {639, 479}, {320, 39}, {320, 440}})
      EXPECT_EQ(ColourAt(*r.picture, x, y), (tools::Rgb{0, 0, 0})) << x << "," << y;
    EXPECT_NE(r.out.find("letterboxed to 640x480 with black bars"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("to make room for the black of the bars") != std::string::npos, c.allUsed)
        << r.out;
    // The picture itself: every pixel at most one step of the table away from its colour.
    int scale = 10, left = (640 - w * scale) / 2, top = (480 - h * scale) / 2;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        tools::Rgb want = pic.colours[pic.at(x, y)];
        tools::Rgb got = ColourAt(*r.picture, left + x * scale, top + y * scale);
        ASSERT_LE(std::abs(want[0] - got[0]) + std::abs(want[2] - got[2]), 2) << x << "," << y;
      }
  }
}

// A GIF's transparent colour shows black, as a PNG's transparency does.
TEST(VelkPicture, GifTransparencyIsLaidOverBlack) {
  TempDir dir;
  tools::IndexedPicture pic;
  pic.width = 640;
  pic.height = 480;
  pic.colours = {{255, 255, 255}, {200, 30, 30}, {10, 200, 10}, {40, 40, 240}};
  for (int i = 0; i < 640 * 480; ++i) pic.pixels.push_back(static_cast<uint8_t>(i / 640 % 4));
  std::vector<uint8_t> gif = tools::EncodeGif(pic);
  gif[4] = '9';
  // A graphic control extension making colour 1 transparent, before the image descriptor.
  size_t at = 13 + (3u << ((gif[10] & 7) + 1));
  const uint8_t gce[] = {0x21, 0xF9, 4, 0x01, 0, 0, 1, 0};
  gif.insert(gif.begin() + static_cast<long>(at), std::begin(gce), std::end(gce));
  WriteBytes(dir, "in.gif", gif);
  Converted r = Convert(dir, "in.gif");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_TRUE(r.picture);
  EXPECT_NE(r.out.find("transparency laid over black"), std::string::npos) << r.out;
  for (int y = 0; y < 8; ++y) {
    tools::Rgb want = y % 4 == 1 ? tools::Rgb{0, 0, 0} : pic.colours[static_cast<size_t>(y % 4)];
    EXPECT_EQ(ColourAt(*r.picture, 5, y), want) << y;
  }
}

// A 16-bit PNG that says nothing of its gamma keeps its colours, as the same picture in 8 bits
// does, instead of coming out washed out.
TEST(VelkPicture, SixteenBitPngsKeepTheirColours) {
  TempDir dir;
  const uint16_t colour[3] = {0xFFFF, 212 * 257, 65 * 257};
  WriteSixteenBitPng(dir.file("in.png"), 640, 480, colour);
  Converted r = Convert(dir, "in.png");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_TRUE(r.picture);
  EXPECT_EQ(ColourAt(*r.picture, 100, 100), (tools::Rgb{255, 212, 65}));
}

// Files that are not a picture the tool takes say what they are, and nothing is written.
TEST(VelkPicture, WhatIsNoPictureIsSaidPlainly) {
  TempDir dir;
  pc::Frame frame;
  frame.width = 32;
  frame.height = 32;
  frame.rgb.assign(32 * 32 * 3, 90);
  std::string error;
  ASSERT_TRUE(frontends::WritePng(dir.file("whole.png"), frame, error)) << error;
  std::string whole = dir.read("whole.png");
  std::vector<uint8_t> huge = tools::EncodeGif(
      tools::IndexedPicture{4, 4, std::vector<uint8_t>(16, 0), {{0, 0, 0}, {255, 255, 255}}});
  for (size_t at : {6u, 8u}) huge[at] = huge[at + 1] = 0xFF;  // the screen: 65535x65535
  size_t image = 13 + 6;
  for (size_t at : {image + 5, image + 7}) huge[at] = huge[at + 1] = 0xFF;  // the picture too
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"empty.png", "", "empty.png: the file is empty"},
      {"cut.png", whole.substr(0, 40), "cut.png: the PNG file is cut short"},
      {"cut-early.png", whole.substr(0, 12), "cut-early.png: the PNG file is cut short"},
      {"text.gif", "a list of things to draw\nand more\n",
       "text.gif: neither a GIF nor a PNG file, whatever its name says: it holds text"},
      {"huge.gif", std::string(huge.begin(), huge.end()),
       "huge.gif: the GIF picture claims 65535x65535 pixels, more than the tool takes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.write(c.name, c.bytes);
    Converted r = Convert(dir, c.name);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("bad_alloc"), std::string::npos) << r.err;
    EXPECT_FALSE(dir.exists("out.gif"));
  }
}
