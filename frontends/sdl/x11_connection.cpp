#include "frontends/sdl/x11_connection.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>
#include <cstdio>

namespace frontends {

namespace {
std::atomic<bool> Lost{false};

int OnConnectionError(Display*) {
  if (!Lost.exchange(true))
    std::fprintf(stderr,
                 "velk: the X display went away; the magazine ends as on closing its window\n");
  return 0;
}

// Returning instead of exiting leaves the display unusable but the program running; Xlib's
// calls on it return at once from then on.
void OnConnectionErrorExit(Display*, void*) {}
}  // namespace

void WatchX11Connection(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  XSetIOErrorHandler(OnConnectionError);
  XSetIOErrorExitHandler(info.info.x11.display, OnConnectionErrorExit, nullptr);
}

bool X11ConnectionLost() {
  return Lost.load(std::memory_order_relaxed);
}

}  // namespace frontends
