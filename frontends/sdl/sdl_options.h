#pragma once
// The window's options, apart from the window so that the command line knows them in every build
// (the browser's has no SDL).

#include <string>

namespace frontends {

// How the window is drawn: Software by the processor straight into the window's surface (no GL
// loaded at all), Gpu through SDL's accelerated renderer, Auto the card only where there is one.
enum class Renderer { Auto, Software, Gpu };

struct SdlOptions {
  bool fullscreen = false;
  int scale = 0;       // 0: the largest integer scale that fits the desktop
  bool aspect = true;  // mode 3 at 4:3
  bool mute = false;
  Renderer renderer = Renderer::Auto;
  std::string title = "Velk";  // the window's title
};

}  // namespace frontends
