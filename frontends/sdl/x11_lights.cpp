#include "frontends/sdl/x11_lights.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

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

namespace {
// For a display on this machine (":N", ":N.S", "unix:N"), whether its server listens on its
// socket, abstract or in /tmp/.X11-unix; -1 for a display elsewhere.
int LocalServerListens(const std::string& display) {
  size_t colon = display.rfind(':');
  if (colon == std::string::npos) return -1;
  std::string host = display.substr(0, colon);
  if (!host.empty() && host != "unix") return -1;
  std::string number = display.substr(colon + 1);
  number = number.substr(0, number.find('.'));
  if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return -1;
  std::string path = "/tmp/.X11-unix/X" + number;
  for (bool abstract : {true, false}) {
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    size_t skip = abstract ? 1 : 0;  // an abstract name starts with a zero byte
    if (path.size() + skip >= sizeof a.sun_path) return -1;
    std::memcpy(a.sun_path + skip, path.data(), path.size());
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    socklen_t length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + skip + path.size());
    bool listens = connect(fd, reinterpret_cast<const sockaddr*>(&a), length) == 0;
    close(fd);
    if (listens) return 1;
  }
  return 0;
}
}  // namespace

bool X11DisplayAnswers() {
  // A local server is asked at its socket alone: a whole connection opened and closed here
  // would keep it busy (Xvfb for some 60 ms) just when the window connects.
  const char* name = std::getenv("DISPLAY");
  int local = name ? LocalServerListens(name) : -1;
  if (local >= 0) return local == 1;
  Display* d = XOpenDisplay(nullptr);
  if (!d) return false;
  XCloseDisplay(d);
  return true;
}

}  // namespace frontends
