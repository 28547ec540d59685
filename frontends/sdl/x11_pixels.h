#pragma once
// Shows rectangles of 32-bit 0x00RRGGBB pixels in an SDL window on X11, each sent as it is
// (XPutImage): a rectangle's rows go out dense, however few pixels wide it is, where a window
// surface would have them written and read back scattered over the whole window's memory.
#include <cstdint>
#include <memory>

struct SDL_Window;

namespace frontends {

struct PaintRect;

class X11Pixels {
 public:
  // Null where the window is not on X11 or its pixels are not 24-bit colour in 32-bit words.
  static std::unique_ptr<X11Pixels> For(SDL_Window* window);
  ~X11Pixels();
  X11Pixels(const X11Pixels&) = delete;
  X11Pixels& operator=(const X11Pixels&) = delete;

  // `pixels`: where.w x where.h, rows of where.w.
  void put(const PaintRect& where, const uint32_t* pixels);
  // Sends what was put.
  void flush();

 private:
  X11Pixels() = default;
  void* display_ = nullptr;
  unsigned long window_ = 0;
  void* gc_ = nullptr;
};

}  // namespace frontends
