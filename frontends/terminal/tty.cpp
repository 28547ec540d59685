#include "frontends/terminal/tty.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace frontends {

namespace {
termios Saved;
volatile std::sig_atomic_t Active = 0;
volatile std::sig_atomic_t Resized = 0;
constexpr char kLeave[] = "\x1b[0m\x1b[?25h\x1b[?1049l";

// Only async-signal-safe calls: a crash must still give the terminal back.
void GiveBack() {
  if (!Active) return;
  Active = 0;
  (void)!::write(STDOUT_FILENO, kLeave, sizeof kLeave - 1);
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &Saved);
}

void OnCrash(int sig) {
  GiveBack();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void OnResize(int) {
  Resized = 1;
}

termios Raw;
constexpr char kEnter[] = "\x1b[?1049h\x1b[?25l\x1b[0m\x1b[2J";

// Takes the terminal again after a stop; the next frame is drawn whole, as after a resize.
void TakeAgain() {
  if (Active) return;
  Active = 1;
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &Raw);
  (void)!::write(STDOUT_FILENO, kEnter, sizeof kEnter - 1);
  Resized = 1;
}

// Ctrl+Z: the terminal goes back to the shell as it was, then the program stops for real; when
// it is continued it takes the terminal again.
void OnStop(int) {
  int saved = errno;
  GiveBack();
  // SIGSTOP, not SIGTSTP again: that one is dropped in an orphaned process group.
  kill(getpid(), SIGSTOP);
  TakeAgain();
  errno = saved;
}

// Continued after a stop that did not pass through OnStop (SIGSTOP): the shell may have put the
// terminal back to cooked mode meanwhile.
void OnContinue(int) {
  int saved = errno;
  if (Active) {
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &Raw);
    Resized = 1;
  }
  errno = saved;
}
}  // namespace

bool Tty::enter(std::string& error) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    error = "standard input and output are not a terminal";
    return false;
  }
  if (tcgetattr(STDIN_FILENO, &Saved) != 0) {
    error = "cannot read the terminal's settings";
    return false;
  }
  termios raw = Saved;
  // Raw keys, but Ctrl+C still raises SIGINT, which ends the magazine the orderly way.
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INPCK | ISTRIP | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_cflag |= CS8;
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN);
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw) != 0) {
    error = "cannot set the terminal to raw input";
    return false;
  }
  Raw = raw;
  Active = 1;
  active_ = true;
  std::atexit(GiveBack);
  for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(s, OnCrash);
  struct sigaction sa {};
  sa.sa_handler = OnResize;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGWINCH, &sa, nullptr);
  sa.sa_handler = OnStop;
  sigaction(SIGTSTP, &sa, nullptr);
  sa.sa_handler = OnContinue;
  sigaction(SIGCONT, &sa, nullptr);
  write(kEnter);
  return true;
}

void Tty::leave() {
  if (!active_) return;
  active_ = false;
  GiveBack();
}

void Tty::write(const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

bool Tty::waitInput(uint64_t timeoutUs, std::string& out) {
  pollfd p{STDIN_FILENO, POLLIN, 0};
  int ms = static_cast<int>((timeoutUs + 999) / 1000);
  if (poll(&p, 1, ms) <= 0) return false;
  char buf[256];
  ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
  if (n <= 0) return false;
  out.assign(buf, static_cast<size_t>(n));
  return true;
}

bool Tty::size(int& columns, int& rows) const {
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0) return false;
  columns = ws.ws_col;
  rows = ws.ws_row;
  return true;
}

bool Tty::resized() {
  if (!Resized) return false;
  Resized = 0;
  return true;
}

}  // namespace frontends
