/*
 * Saves a frame twice, as raw pixels and as a copy stretched to the shown aspect, under a name
 * made from the local time. SaveScreenshot gets the folder from PicturesFolder, picks a base name
 * whose raw file does not exist yet, and writes both through WritePng. An empty path means
 * failure, and ScreenshotMessage goes by that alone.
 */
#include "frontends/common/screenshot.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "frontends/common/snapshot.h"
#include "pc/raster.h"

namespace frontends {

std::string PicturesFolder() {
  const char* home = std::getenv("HOME");
  std::string h = home ? home : "";
  auto expand = [&](std::string v) {
    // Only a leading $HOME is replaced: with a home of /home/u, "$HOME/Shots" becomes
    // "/home/u/Shots".
    if (v.rfind("$HOME", 0) == 0) v = h + v.substr(5);
    return v;
  };
  // The variable first, then the user's folder settings, then the usual name.
  std::string folder;
  if (const char* env = std::getenv("XDG_PICTURES_DIR"); env && *env) folder = expand(env);
  if (folder.empty() && !h.empty()) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string dirs =
        (config && *config ? std::string(config) : h + "/.config") + "/user-dirs.dirs";
    std::ifstream in(dirs);
    std::string line;
    while (std::getline(in, line)) {
      const std::string key = "XDG_PICTURES_DIR=\"";
      // The prefix is tested first, so back() is never called on an empty line.
      if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
      std::string v = expand(line.substr(key.size(), line.size() - key.size() - 1));
      // Relative paths are ignored, and a later matching line overrides an earlier one.
      if (!v.empty() && v[0] == '/') folder = v;
    }
    if (folder.empty()) folder = h + "/Pictures";
  }
  if (folder.empty()) return {};
  // With an error code this does not throw when the folder cannot be made; the failure shows up
  // when the files are written.
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return folder;
}

void AspectCorrect(const pc::Frame& in, pc::Frame& out) {
  int h = in.width == 720 && in.height == 400 ? 540 : in.height;
  out.width = in.width;
  out.height = h;
  out.rgb.resize(static_cast<size_t>(out.width) * h * 3);
  for (int y = 0; y < h; ++y) {
    // Rows are repeated, not blended: from 400 to 540, output rows 0 and 1 both take source row 0,
    // and the last, 539, takes 399.
    int sy = static_cast<int>(static_cast<int64_t>(y) * in.height / h);
    std::copy_n(&in.rgb[static_cast<size_t>(sy) * in.width * 3], static_cast<size_t>(in.width) * 3,
                &out.rgb[static_cast<size_t>(y) * out.width * 3]);
  }
}

std::string SaveScreenshot(const pc::Frame& frame, std::string& error) {
  std::string folder = PicturesFolder();
  if (folder.empty()) {
    error = "no pictures folder (neither XDG_PICTURES_DIR nor HOME is set)";
    return {};
  }
  std::time_t t = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&t));
  std::string base = folder + "/velk-" + stamp;
  // A second shot within the same second gets "-2", the next "-3".
  for (int n = 2; std::filesystem::exists(base + ".png"); ++n)
    base = folder + "/velk-" + stamp + "-" + std::to_string(n);
  pc::Frame shown;
  AspectCorrect(frame, shown);
  if (!WritePng(base + ".png", frame, error) || !WritePng(base + "-4x3.png", shown, error)) {
    error = folder + " cannot be written";
    std::error_code ec;
    std::filesystem::remove(base + ".png", ec);  // not half a screenshot
    return {};
  }
  return base + ".png";
}

std::string ScreenshotMessage(const std::string& path, const std::string& error) {
  return path.empty() ? "screenshot not saved: " + error : "screenshot saved: " + path;
}

}  // namespace frontends
