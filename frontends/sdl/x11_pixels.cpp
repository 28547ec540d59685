#include "frontends/sdl/x11_pixels.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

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
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, info.info.x11.window, &a) || !a.visual) return nullptr;
  // An alpha channel (depth 32) would show the pixels' zero top byte as transparent. The
  // window surface would hold the same pixel values, also for a direct-colour visual.
  int kind = a.visual->c_class;
  if (a.depth != 24 || (kind != TrueColor && kind != DirectColor) ||
      a.visual->red_mask != 0xFF0000 || a.visual->green_mask != 0xFF00 ||
      a.visual->blue_mask != 0xFF || !WordPixels(d, a.depth))
    return nullptr;
  GC gc = XCreateGC(d, info.info.x11.window, 0, nullptr);
  if (!gc) return nullptr;
  std::unique_ptr<X11Pixels> p(new X11Pixels);
  p->display_ = d;
  p->window_ = info.info.x11.window;
  p->gc_ = gc;
  p->depth_ = a.depth;
  p->masks_[0] = a.visual->red_mask;
  p->masks_[1] = a.visual->green_mask;
  p->masks_[2] = a.visual->blue_mask;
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
  image.depth = depth_;
  image.bytes_per_line = where.w * 4;
  image.bits_per_pixel = 32;
  image.red_mask = masks_[0];
  image.green_mask = masks_[1];
  image.blue_mask = masks_[2];
  if (!XInitImage(&image)) return;
  XPutImage(static_cast<Display*>(display_), window_, static_cast<GC>(gc_), &image, 0, 0, where.x,
            where.y, static_cast<unsigned>(where.w), static_cast<unsigned>(where.h));
}

void X11Pixels::flush() {
  XFlush(static_cast<Display*>(display_));
}

}  // namespace frontends
