#pragma once
// The keyboard lights of an X11 display: set as the program asks, given back at the end.
#include <cstdint>

struct SDL_Window;

namespace frontends {

class X11Lights {
 public:
  // The lights of the window's X11 display; nothing happens where the window is not on X11.
  explicit X11Lights(SDL_Window* window);
  ~X11Lights();
  X11Lights(const X11Lights&) = delete;
  X11Lights& operator=(const X11Lights&) = delete;
  // Scroll 1, Num 2, Caps 4, as the keyboard controller takes them.
  void show(uint8_t mask);
  void restore();

 private:
  void* display_;
  unsigned long saved_ = 0;
  uint8_t shown_ = 0xFF;
  bool touched_ = false;
};

}  // namespace frontends
