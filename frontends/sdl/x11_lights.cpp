/*
 * Sets three keyboard lights over the window's own X connection and later puts back the state read
 * at construction. Off X11 the display stays null, which turns showing and restoring into no-ops.
 * The connection belongs to SDL, so this object must go before SDL's video does.
 */
#include "frontends/sdl/x11_lights.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace frontends {

namespace {
void setLed(Display* d, int led, bool on) {
  XKeyboardControl c;
  c.led = led;
  c.led_mode = on ? LedModeOn : LedModeOff;
  XChangeKeyboardControl(d, KBLed | KBLedMode, &c);
}
}  // namespace

X11Lights::X11Lights(SDL_Window* window) : display_(nullptr) {
  SDL_SysWMinfo info;
  // SDL reads this version to know the structure's layout, so it must be filled in before the
  // query.
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  display_ = info.info.x11.display;
  XKeyboardState state;
  XGetKeyboardControl(static_cast<Display*>(display_), &state);
  saved_ = state.led_mask;
}

X11Lights::~X11Lights() {
  restore();
}

void X11Lights::show(uint8_t mask) {
  if (!display_ || mask == shown_) return;
  shown_ = mask;
  touched_ = true;
  auto* d = static_cast<Display*>(display_);
  // X numbers the lights Caps 1, Num 2, Scroll 3.
  setLed(d, 3, mask & 1);
  setLed(d, 2, mask & 2);
  setLed(d, 1, mask & 4);
  XFlush(d);
}

void X11Lights::restore() {
  if (!display_ || !touched_) return;
  auto* d = static_cast<Display*>(display_);
  for (int led = 1; led <= 3; ++led) setLed(d, led, (saved_ >> (led - 1)) & 1);
  XFlush(d);
  touched_ = false;
  shown_ = 0xFF;
}

}  // namespace frontends
