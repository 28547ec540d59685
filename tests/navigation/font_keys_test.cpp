/*
 * Checks that the digit keys swap the machine's character set and that the screen saver key
 * restores it, both without disturbing the page in video memory. The fixture puts the companion
 * programs in the folder and draws a page to protect. The tests that press keys call the handlers
 * directly, then compare glyph bytes, page bytes or rendered pixels with earlier copies or with
 * the glyphs of a companion. CurrentFont and the machine carry over from key to key within a test,
 * so the order of keys matters.
 */
#include "magazine/navigation/font_keys.h"

#include <gtest/gtest.h>

#include <cstring>

#include "frontends/common/snapshot.h"
#include "magazine/navigation/global_keys.h"
#include "magazine/navigation/main_menu.h"
#include "magazine/screen/console.h"
#include "magazine/screen/screen_slots.h"
#include "magazine/shell/lifecycle.h"
#include "pc/machine.h"
#include "pc/raster.h"
#include "tests/companions/companion_files.h"
#include "tests/support/machine_fixture.h"

namespace {
struct FontKeys : MachineTest {
  void SetUp() override {
    MachineTest::SetUp();
    for (const char* name : {"font1.exe", "font2.exe", "font3.exe", "font4.exe", "font5.exe",
                             "font6.exe", "velkzine.exe"})
      folder.write(name, BuiltMember(name));
    CurrentFont = '5';
    MoveCursor(3, 4);
    // On a blank page two different sets could rasterize alike; these characters give the pixel
    // comparison something to tell apart.
    WriteText("The reader's page: box \xC9\xCD\xBB block \xDB\xDC\xDF shade \xB0\xB1\xB2");
  }
  std::vector<uint8_t> glyphs() const {
    return {machine->font.glyphs, machine->font.glyphs + pc::kGlyphBytes};
  }
  std::vector<uint8_t> page() const {
    return {machine->video.memory, machine->video.memory + pc::kPageBytes};
  }
  // Depends on both the glyphs and the page, unlike the two raw copies above.
  std::vector<uint8_t> pixels() const {
    pc::Frame f;
    pc::Rasterize(*machine, 0, f);
    return f.rgb;
  }
};
}  // namespace

TEST_F(FontKeys, EachDigitLoadsItsSetAndPutsThePageBack) {
  std::vector<uint8_t> builtin(pc::kBuiltinFont, pc::kBuiltinFont + pc::kGlyphBytes);
  struct Case {
    char key;
    const char* program;  // whose glyphs show afterwards; empty: the adapter's own
    // CurrentFont afterwards, which is not always the digit pressed: 0 loads font5.exe and records
    // '5', while 5 records '0'.
    char font;
  } cases[] = {{'1', "font1.exe", '1'}, {'2', "font2.exe", '2'}, {'3', "font3.exe", '3'},
               {'4', "font4.exe", '4'}, {'6', "font6.exe", '6'}, {'0', "font5.exe", '5'},
               {'5', "", '0'},          {'5', "", '0'}};
  // Each case starts from the set the previous one left, so the repeated 5 is pressed with the
  // adapter's set already showing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    auto before = page();
    int column = machine->video.cursorColumn;
    RunFontKey(c.key);
    EXPECT_EQ(CurrentFont, c.font);
    EXPECT_EQ(glyphs(), *c.program ? GlyphsOf(BuiltMember(c.program)) : builtin);
    EXPECT_EQ(page(), before);
    EXPECT_EQ(machine->video.cursorColumn, column);
    EXPECT_FALSE(ScreenSlotUsed(3));
  }
}

TEST_F(FontKeys, TheSixSetsAreDifferentAndEachChangesThePixels) {
  std::vector<std::vector<uint8_t>> shown;
  for (char key : {'1', '2', '3', '4', '0', '6', '5'}) {
    RunFontKey(key);
    shown.push_back(pixels());
  }
  for (size_t i = 0; i < shown.size(); ++i)
    for (size_t j = 0; j < i; ++j) EXPECT_NE(shown[i], shown[j]) << i << " " << j;
  // A snapshot of the last shows the adapter's own set again.
  std::string error;
  EXPECT_TRUE(frontends::WriteSnapshot(*machine, folder.path(), "builtin", error)) << error;
}

TEST_F(FontKeys, EverySetHasTheArtsBoxBlockAndShadeCharacters) {
  for (int n = 1; n <= 6; ++n) {
    SCOPED_TRACE(n);
    auto g = GlyphsOf(BuiltMember("font" + std::to_string(n) + ".exe"));
    ASSERT_EQ(g.size(), size_t(pc::kGlyphBytes));
    // A glyph is 16 bytes, one per pixel row from the top: 0xB3 (179) starts at byte 2864, and its
    // bytes 0 and 15 are the cell's top and bottom rows.
    auto glyph = [&](int ch) {
      return std::vector<uint8_t>(g.begin() + ch * 16, g.begin() + ch * 16 + 16);
    };
    EXPECT_EQ(glyph(0xDB), std::vector<uint8_t>(16, 0xFF));  // full block
    for (int ch : {0xB0, 0xB1, 0xB2, 0xC4, 0xCD, 0xB3, 0xBA, 0xDC, 0xDF})
      EXPECT_NE(glyph(ch), std::vector<uint8_t>(16, 0)) << std::hex << ch;
    // Box lines reach the cell's edges, so that frames join up.
    EXPECT_NE(glyph(0xB3)[0], 0);
    EXPECT_NE(glyph(0xB3)[15], 0);
  }
}

TEST_F(FontKeys, TheScreenSaverShowsTakesItsKeyAndPutsTheSetBack) {
  RunFontKey('3');
  auto before = page();
  // The saver runs until a key: one is waiting.
  machine->keyboard.push(' ', 0x39);
  // Forgets the programs started so far, so that the list holds just what the saver key runs.
  machine->interpreter.started.clear();
  RunScreenSaverKey();
  EXPECT_EQ(LastKey, 'k');
  EXPECT_TRUE(machine->keyboard.empty());
  // The order matters: the font program has to run after the saver to load its set again.
  EXPECT_EQ(machine->interpreter.started, (std::vector<std::string>{"velkzine.exe", "font3.exe"}));
  EXPECT_EQ(glyphs(), GlyphsOf(BuiltMember("font3.exe")));
  EXPECT_EQ(page(), before);
  EXPECT_FALSE(ScreenSlotUsed(3));

  // With the adapter's own set the mode is set again and no font program runs.
  RunFontKey('5');
  machine->keyboard.push(' ', 0x39);
  machine->interpreter.started.clear();
  RunScreenSaverKey();
  EXPECT_EQ(machine->interpreter.started, std::vector<std::string>{"velkzine.exe"});
  EXPECT_EQ(glyphs(), std::vector<uint8_t>(pc::kBuiltinFont, pc::kBuiltinFont + pc::kGlyphBytes));
  EXPECT_EQ(CurrentFont, '0');
}
