#include "frontends/sdl/x11_pixels.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include "frontends/common/scaled_painter.h"

namespace frontends {

namespace {
// The depth's pixels take 32 bits each.
bool WordPixels(Display* d, int depth) {
  int n = 0;
  XPixmapFormatValues* formats = XListPixmapFormats(d, &n);
  bool words = false;
  for (int i = 0; i < n; ++i)
    if (formats[i].depth == depth) words = formats[i].bits_per_pixel == 32;
  if (formats) XFree(formats);
  return words;
}
}  // namespace

std::unique_ptr<X11Pixels> X11Pixels::For(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return nullptr;
  Display* d = info.info.x11.display;
  // SDL knows the window's visual: 24-bit colour in 32-bit words, no alpha channel (whose zero
  // top byte would show as transparent). Asked of SDL, not of the server: no round trip before
  // the first frame.
  if (SDL_GetWindowPixelFormat(window) != SDL_PIXELFORMAT_RGB888 || !WordPixels(d, 24))
    return nullptr;
  GC gc = XCreateGC(d, info.info.x11.window, 0, nullptr);
  if (!gc) return nullptr;
  std::unique_ptr<X11Pixels> p(new X11Pixels);
  p->display_ = d;
  p->window_ = info.info.x11.window;
  p->gc_ = gc;
  return p;
}

X11Pixels::~X11Pixels() {
  if (gc_) XFreeGC(static_cast<Display*>(display_), static_cast<GC>(gc_));
}

void X11Pixels::put(const PaintRect& where, const uint32_t* pixels) {
  if (where.w <= 0 || where.h <= 0) return;
  XImage image{};
  image.width = where.w;
  image.height = where.h;
  image.format = ZPixmap;
  // The pixels as this machine holds them; Xlib turns them round for a server of the other order.
  image.data = const_cast<char*>(reinterpret_cast<const char*>(pixels));
  image.byte_order = SDL_BYTEORDER == SDL_LIL_ENDIAN ? LSBFirst : MSBFirst;
  image.bitmap_unit = 32;
  image.bitmap_bit_order = image.byte_order;
  image.bitmap_pad = 32;
  image.depth = 24;
  image.bytes_per_line = where.w * 4;
  image.bits_per_pixel = 32;
  image.red_mask = 0xFF0000;
  image.green_mask = 0xFF00;
  image.blue_mask = 0xFF;
  if (!XInitImage(&image)) return;
  XPutImage(static_cast<Display*>(display_), window_, static_cast<GC>(gc_), &image, 0, 0, where.x,
            where.y, static_cast<unsigned>(where.w), static_cast<unsigned>(where.h));
}

void X11Pixels::flush() {
  XFlush(static_cast<Display*>(display_));
}

}  // namespace frontends
