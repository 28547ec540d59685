#pragma once
// Screenshots into the user's pictures folder: the raw display, and the picture as shown.
#include <string>

namespace pc {
struct Frame;
}

namespace frontends {

// The user's pictures folder: XDG_PICTURES_DIR from the environment, else from user-dirs.dirs, else
// ~/Pictures; created when missing; empty when there is neither the variable nor a home.
std::string PicturesFolder();
// The display at 4:3 the way the VGA showed mode 3 (pixel aspect 20:27); other frames unchanged.
void AspectCorrect(const pc::Frame& in, pc::Frame& out);
// Writes velk-YYYYMMDD-HHMMSS.png (raw) and velk-YYYYMMDD-HHMMSS-4x3.png (as shown) into the
// pictures folder; returns the raw file's path, or empty with `error` set.
std::string SaveScreenshot(const pc::Frame& frame, std::string& error);
// What the window's title says after a screenshot: where it went, or why it did not.
std::string ScreenshotMessage(const std::string& path, const std::string& error);

}  // namespace frontends
