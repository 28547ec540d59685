#include "frontends/sdl/x11_display.h"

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
