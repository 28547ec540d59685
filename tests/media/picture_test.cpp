#include <gtest/gtest.h>

#include <filesystem>

#include "frontends/headless/headless_front_end.h"
#include "pc/machine.h"
#include "pc/raster.h"
#include "tests/media/picture_fixture.h"
#include "tools/gif/picture_files.h"

namespace {

using ShowPictureTest = PictureTest;

TEST_F(ShowPictureTest, OnlyAnEnterAfterTheDrawingClosesThePicture) {
  struct Case {
    const char* what;
    std::vector<uint16_t> typed;  // BIOS key words waiting when the picture is done
    bool closes;
  } cases[] = {
      {"one Enter typed during the drawing", {0x1C0D}, false},
      {"that Enter and a second one", {0x1C0D, 0x1C0D}, true},
      {"another key, then Enter", {0x1E61, 0x1C0D}, true},
      {"Enter, a key, Enter", {0x1C0D, 0x2D78, 0x1C0D}, false},
      // An extended key is two reads: its scan code is the read that fails, and the Enter after
      // it is the next key dropped.
      {"an extended key, then Enter", {0x4800, 0x1C0D}, false},
      {"an extended key, then two Enters", {0x4800, 0x1C0D, 0x1C0D}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Write("intro.gif", tools::EncodeGif(PatternPicture(40, 30, 16)));
    for (uint16_t key : c.typed) machine->keyboard.pushWord(key);
    bool closed = false;
    try {
      ShowPicture("intro");
      closed = true;
    } catch (const pc::CloseRequest&) {
      // Nobody typed the Enter it still waits for.
    }
    EXPECT_EQ(closed, c.closes);
  }
}

TEST_F(ShowPictureTest, GivesBackABlankTextScreenWithoutCursor) {
  Write("memb.gif", tools::EncodeGif(PatternPicture(64, 48, 256)));
  machine->keyboard.pushWord(0x1E61);
  machine->keyboard.pushWord(0x1C0D);
  ShowPicture("memb.gif");
  EXPECT_EQ(machine->video.mode, pc::kModeText);
  EXPECT_FALSE(machine->video.cursorVisible());
  for (int row = 1; row <= 25; ++row) ASSERT_EQ(Row(row), std::string(80, ' '));
  EXPECT_EQ(machine->dos.openCount(), 0);
  EXPECT_EQ(machine->dac.entries[7][0], 42);  // the standard palette again
}

#ifdef VELK_PICTURES_DIR
// The issue's pictures as the reader sees them: a headless snapshot of each, compared pixel by
// pixel with the pixels the picture was painted from.
TEST_F(ShowPictureTest, IssuePicturesShowExactlyAsPainted) {
  size_t total = 0;
  for (const char* name : {"intro", "memb"}) {
    SCOPED_TRACE(name);
    std::string gif = std::string(VELK_PICTURES_DIR) + "/" + name + ".gif";
    std::filesystem::copy_file(gif, dir.file(std::string(name) + ".gif"));
    total += std::filesystem::file_size(gif);
    std::vector<uint8_t> raw;
    ASSERT_TRUE(tools::ReadFileBytes(std::string(VELK_PICTURES_DIR) + "/" + name + ".pix", raw));
    std::optional<tools::IndexedPicture> painted = tools::DecodeReference(raw);
    ASSERT_TRUE(painted);
    ASSERT_EQ(painted->width, 640);
    ASSERT_EQ(painted->height, 480);

    std::string error;
    auto script = frontends::ParseKeyScript("snap:shown enter", error);
    ASSERT_TRUE(script) << error;
    frontends::HeadlessFrontEnd front(*script, dir.path());
    machine->setFrontEnd(&front);
    ShowPicture(name);
    machine->setFrontEnd(nullptr);
    ASSERT_EQ(front.error(), "");
    EXPECT_EQ(PictureError, 0);

    std::optional<tools::RgbaImage> shot = tools::ReadPng(dir.file("shown.png"), error);
    ASSERT_TRUE(shot) << error;
    ASSERT_EQ(shot->width, 640);
    ASSERT_EQ(shot->height, 480);
    for (int i = 0; i < 640 * 480; ++i) {
      tools::Rgb c = painted->colours[painted->pixels[static_cast<size_t>(i)]];
      for (int k = 0; k < 3; ++k)
        ASSERT_EQ(shot->rgba[static_cast<size_t>(i) * 4 + k],
                  pc::Dac8(static_cast<uint8_t>(c[k] >> 2)))
            << "pixel " << i % 640 << "," << i / 640;
    }
    std::string json = dir.read("shown.json");
    EXPECT_NE(json.find("\"mode\": 257"), std::string::npos);
    EXPECT_EQ(json.find("\"text\""), std::string::npos);
    std::filesystem::remove(dir.file("shown.png"));
  }
  // They travel in the unpacker beside six fonts and the screen saver.
  EXPECT_LT(total, 75u * 1024u);
}
#endif

}  // namespace
