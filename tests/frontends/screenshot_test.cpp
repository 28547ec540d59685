// Where the window's screenshots go, and what the reader is told when they cannot go there.
#include "frontends/common/screenshot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "pc/raster.h"
#include "tests/support/temp_dir.h"

namespace {
// An empty value removes the variable, so a case with "" stands for one that is not set at all.
void Set(const char* name, const std::string& value) {
  value.empty() ? unsetenv(name) : setenv(name, value.c_str(), 1);
}
}  // namespace

TEST(Screenshot, ThePicturesFolderIsTheVariableThenTheUsersSettingsThenPictures) {
  TempDir home;
  std::filesystem::create_directories(home.file(".config"));
  // The folder is given relative to $HOME, so the lookup has to expand it to the temporary home to
  // reach the expected path.
  home.write(".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
  struct Case {
    std::string variable, expected;
    bool settings;
  } cases[] = {
      {home.file("Shots"), home.file("Shots"), true},
      {"", home.file("Bilder"), true},
      {"", home.file("Pictures"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    // The cases share one home and their order matters: the file may go only after the second case
    // has read it.
    if (!c.settings) std::filesystem::remove(home.file(".config/user-dirs.dirs"));
    Set("HOME", home.path());
    // Unset, so that a value from the surrounding environment cannot lead the lookup away from
    // .config in the temporary home.
    Set("XDG_CONFIG_HOME", "");
    Set("XDG_PICTURES_DIR", c.variable);
    EXPECT_EQ(frontends::PicturesFolder(), c.expected);
    EXPECT_TRUE(std::filesystem::is_directory(c.expected));  // made when missing
  }
  unsetenv("XDG_PICTURES_DIR");
}

TEST(Screenshot, AFolderThatCannotBeWrittenIsSaidNotSilent) {
  TempDir home;
  home.write("file", "");
  Set("XDG_PICTURES_DIR", home.file("file") + "/shots");  // under a file: never a folder
  pc::Frame frame;
  frame.width = 720;
  frame.height = 400;
  frame.rgb.assign(720 * 400 * 3, 0);
  std::string error;
  std::string path = frontends::SaveScreenshot(frame, error);
  EXPECT_TRUE(path.empty());
  EXPECT_EQ(frontends::ScreenshotMessage(path, error),
            "screenshot not saved: " + home.file("file") + "/shots cannot be written");
  // This folder does not exist yet, so the save has to make it. The error string is the one the
  // failed save was given, and the message must still report success.
  Set("XDG_PICTURES_DIR", home.file("shots"));
  path = frontends::SaveScreenshot(frame, error);
  ASSERT_FALSE(path.empty()) << error;
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(frontends::ScreenshotMessage(path, error), "screenshot saved: " + path);
  unsetenv("XDG_PICTURES_DIR");
}
