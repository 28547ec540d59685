/*
 * Decides from device files first and, only when the window would be on X11, from the extensions
 * the X server offers.
 */
#include "frontends/sdl/graphics_card.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace frontends {

namespace {
bool RenderNode() {
  std::error_code ec;
  if (std::filesystem::exists("/dev/nvidia0", ec)) return true;
  // With an error code passed, a missing directory gives an empty range instead of an exception.
  for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
    if (e.path().filename().string().rfind("renderD", 0) == 0) return true;
  return false;
}

bool X11ServerHasDri() {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return false;
  int opcode = 0, event = 0, error = 0;
  bool dri = XQueryExtension(d, "DRI3", &opcode, &event, &error) ||
             XQueryExtension(d, "DRI2", &opcode, &event, &error) ||
             XQueryExtension(d, "NV-GLX", &opcode, &event, &error);
  XCloseDisplay(d);
  return dri;
}
}  // namespace

bool GraphicsCardPresent() {
  if (!RenderNode()) return false;
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  // A set SDL_VIDEODRIVER decides alone; otherwise a non-empty WAYLAND_DISPLAY rules X11 out.
  bool x11 = driver ? std::string(driver) == "x11" : !(wayland && *wayland);
  return !x11 || X11ServerHasDri();
}

}  // namespace frontends
