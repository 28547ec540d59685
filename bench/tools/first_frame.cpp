// first_frame COMMAND...: starts the command and prints the milliseconds until a new top-level
// window of the X display first shows a pixel that is not black.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <set>
#include <thread>

namespace {
std::set<Window> Children(Display* d, Window of) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned n = 0;
  std::set<Window> out;
  if (XQueryTree(d, of, &root, &parent, &children, &n)) {
    out.insert(children, children + n);
    XFree(children);
  }
  return out;
}

// Whether a window (or a window inside it, as toolkits nest them) shows a non-black pixel.
bool Shows(Display* d, Window w) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable || a.width < 8) return false;
  XImage* img = XGetImage(d, w, 0, 0, static_cast<unsigned>(a.width),
                          static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
  if (!img) return false;
  bool lit = false;
  for (int y = 0; y < a.height && !lit; y += 2)
    for (int x = 0; x < a.width && !lit; x += 2) lit = (XGetPixel(img, x, y) & 0xFFFFFF) != 0;
  XDestroyImage(img);
  if (lit) return true;
  for (Window c : Children(d, w))
    if (Shows(d, c)) return true;
  return false;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: first_frame COMMAND [ARG...]\n");
    return 2;
  }
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "first_frame: no X display\n");
    return 2;
  }
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });  // windows come and go
  std::set<Window> before = Children(d, DefaultRootWindow(d));
  auto start = std::chrono::steady_clock::now();
  pid_t child = fork();
  if (child == 0) {
    // What the program prints is not the measurement's.
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, STDOUT_FILENO);
    int none = open("/dev/null", O_RDONLY);
    if (none >= 0) dup2(none, STDIN_FILENO);
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  for (int i = 0; i < 10000; ++i) {
    for (Window w : Children(d, DefaultRootWindow(d))) {
      if (before.count(w) || !Shows(d, w)) continue;
      auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start);
      std::printf("%.0f\n", ms.count());
      std::fflush(stdout);
      // Ended the orderly way if it will, else for good.
      kill(child, SIGTERM);
      for (int t = 0; t < 100 && waitpid(child, nullptr, WNOHANG) == 0; ++t)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      kill(child, SIGKILL);
      waitpid(child, nullptr, 0);
      return 0;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  std::fprintf(stderr, "first_frame: no window showed anything\n");
  return 1;
}
