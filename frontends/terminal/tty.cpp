#include "frontends/terminal/tty.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>

namespace frontends {

namespace {
termios Saved;
// The terminal opened again by name for our own output: a file description of our own, so that
// making it non-blocking changes nothing for the shell, which shares standard output's, however
// the program ends (SIGKILL too). -1 where it cannot be opened: output then blocks.
int OutFd = -1;
volatile std::sig_atomic_t Active = 0;
volatile std::sig_atomic_t Resized = 0;
constexpr char kLeave[] = "\x1b[0m\x1b[?25h\x1b[?1049l";
const char* volatile LeaveFirst = nullptr;
// The terminal's own title, pushed when the was set, comes back on the way out.
constexpr char kPopTitle[] = "\x1b[23;0t";
volatile sig_atomic_t TitlePushed = 0;

void WriteAll(const char* s, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(STDOUT_FILENO, s, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;
    s += w;
    n -= static_cast<size_t>(w);
  }
}

// The guard: a process of its own that gives the terminal back when this one ends without
// doing so (SIGKILL, which no handler sees). It hears over a pipe whether the terminal is taken
// ('T') or given back ('G'), what goes out first ('L', the bytes, a NUL: the colour registers'
// reset) and that the title was pushed ('P'); when the pipe closes with the terminal taken, it
// gives the terminal back as GiveBack does.
int GuardFd = -1;
pid_t GuardPid = -1;

// One message, in one write: the pipe keeps it whole.
void TellGuard(const char* message, size_t size) {
  if (GuardFd < 0) return;
  ssize_t n;
  do n = ::write(GuardFd, message, size);
  while (n < 0 && errno == EINTR);
}
void TellGuard(char state) {
  TellGuard(&state, 1);
}

[[noreturn]] void Guard(int fromProgram) {
  // Out of the program's process group, so that the shell's job is the program alone (Ctrl+Z
  // stops it, the job ends with it), and deaf to the terminal's signals. Only async-signal-safe
  // calls: the program may have had threads.
  setpgid(0, 0);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  for (int s : {SIGINT, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU, SIGHUP, SIGPIPE, SIGUSR1, SIGUSR2})
    sigaction(s, &ignore, nullptr);
  if (fromProgram > 3) close_range(3, static_cast<unsigned>(fromProgram) - 1, 0);
  close_range(static_cast<unsigned>(fromProgram) + 1, ~0u, 0);
  char state = 'T';
  bool titlePushed = false;
  char first[64];  // what goes out first; longer is cut (it is a short sequence of ours)
  size_t firstSize = 0;
  bool inFirst = false;
  char buf[64];
  for (;;) {
    ssize_t n = ::read(fromProgram, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) {
      char c = buf[i];
      if (inFirst) {
        if (c == '\0')
          inFirst = false;
        else if (firstSize < sizeof first)
          first[firstSize++] = c;
      } else if (c == 'L') {
        inFirst = true;
        firstSize = 0;
      } else if (c == 'P') {
        titlePushed = true;
      } else {
        state = c;
      }
    }
  }
  if (state == 'T') {
    tcsetattr(STDIN_FILENO, TCSANOW, &Saved);
    if (!inFirst) WriteAll(first, firstSize);
    WriteAll(kLeave, sizeof kLeave - 1);
    if (titlePushed) WriteAll(kPopTitle, sizeof kPopTitle - 1);
  }
  _exit(0);
}

void StartGuard() {
  int p[2];
  if (pipe2(p, O_CLOEXEC) != 0) return;
  pid_t pid = fork();
  if (pid == 0) {
    close(p[1]);
    Guard(p[0]);
  }
  close(p[0]);
  if (pid < 0) {
    close(p[1]);
    return;
  }
  GuardFd = p[1];
  GuardPid = pid;
}

void StopGuard() {
  if (GuardFd < 0) return;
  close(GuardFd);
  GuardFd = -1;
  waitpid(GuardPid, nullptr, 0);
  GuardPid = -1;
}

// Only async-signal-safe calls: a crash must still give the terminal back. Written through
// standard output, which blocks, so that all of it arrives.
void GiveBack() {
  if (!Active) return;
  Active = 0;
  if (const char* first = LeaveFirst) WriteAll(first, std::strlen(first));
  WriteAll(kLeave, sizeof kLeave - 1);
  if (TitlePushed) WriteAll(kPopTitle, sizeof kPopTitle - 1);
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &Saved);
  TellGuard('G');
}

void OnCrash(int sig) {
  GiveBack();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void OpenOwnOutput() {
  const char* name = ttyname(STDOUT_FILENO);
  OutFd = ::open(name ? name : "/dev/tty", O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  // Another terminal than standard output's (no name for it, /dev/tty elsewhere) is no use.
  struct stat own {};
  struct stat out {};
  if (OutFd >= 0 &&
      (fstat(OutFd, &own) != 0 || fstat(STDOUT_FILENO, &out) != 0 || own.st_rdev != out.st_rdev)) {
    ::close(OutFd);
    OutFd = -1;
  }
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
  TellGuard('T');
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &Raw);
  WriteAll(kEnter, sizeof kEnter - 1);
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
  StartGuard();
  termios raw = Saved;
  // Raw keys, but Ctrl+C still raises SIGINT, which ends the magazine the orderly way.
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INPCK | ISTRIP | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_cflag |= CS8;
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN);
  // Input is read only once poll has seen some. VMIN 1 rather than 0: a shell that reads the
  // terminal before it is given back (SIGKILL) waits for a key instead of taking end of file.
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw) != 0) {
    TellGuard('G');
    StopGuard();
    error = "cannot set the terminal to raw input";
    return false;
  }
  Raw = raw;
  // Output never blocks: what the terminal cannot take yet waits in our queue, where the next
  // frame can still replace it.
  OpenOwnOutput();
  Active = 1;
  active_ = true;
  std::atexit(GiveBack);
  for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS}) std::signal(s, OnCrash);
  struct sigaction sa {};
  sa.sa_handler = OnResize;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGWINCH, &sa, nullptr);
  sa.sa_handler = OnStop;
  sigaction(SIGTSTP, &sa, nullptr);
  sa.sa_handler = OnContinue;
  sigaction(SIGCONT, &sa, nullptr);
  send(kEnter);
  flush();
  return true;
}

void Tty::leave() {
  if (!active_) return;
  active_ = false;
  // The rest of the last frame, so that no sequence is left cut in two; where that is more than a
  // slow link carries in a moment (a picture), cancelled instead (CAN, then ST for a picture's
  // string). Written through standard output, which blocks.
  size_t rest = queue_.size() - sent_;
  if (rest <= 4096)
    WriteAll(queue_.data() + sent_, rest);
  else if (sent_ > 0)
    WriteAll("\x18\x1b\\", 3);
  queue_.clear();
  sent_ = 0;
  GiveBack();
  StopGuard();
  if (OutFd >= 0) ::close(OutFd);
  OutFd = -1;
}

void Tty::leaveWith(const char* restore) {
  LeaveFirst = restore;
  std::string message = std::string("L") + (restore ? restore : "") + '\0';
  TellGuard(message.data(), message.size());
}

void Tty::setTitle(const std::string& title) {
  std::string shown;
  for (unsigned char c : title)
    if (c >= 0x20 && c != 0x7F) shown += static_cast<char>(c);
  send(std::string(TitlePushed ? "" : "\x1b[22;0t") + "\x1b]2;" + shown + "\x07");
  if (!TitlePushed) TellGuard('P');
  TitlePushed = 1;
}

void Tty::send(const std::string& bytes) {
  queue_ += bytes;
  flush();
}

bool Tty::flush() {
  while (sent_ < queue_.size()) {
    ssize_t n =
        ::write(OutFd >= 0 ? OutFd : STDOUT_FILENO, queue_.data() + sent_, queue_.size() - sent_);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
      queue_.clear();  // the terminal is gone: nothing will take it
      sent_ = 0;
    }
    if (n <= 0) break;
    sent_ += static_cast<size_t>(n);
    written_ += static_cast<uint64_t>(n);
  }
  if (sent_ == queue_.size()) {
    queue_.clear();
    sent_ = 0;
  } else if (sent_ > 65536) {
    queue_.erase(0, sent_);
    sent_ = 0;
  }
  return queue_.empty();
}

size_t Tty::queued() const {
  int outq = 0;
  // A serial line's own queue counts too; a pseudo-terminal's is not seen here.
  if (ioctl(STDOUT_FILENO, TIOCOUTQ, &outq) != 0 || outq < 0) outq = 0;
  return queue_.size() - sent_ + static_cast<size_t>(outq);
}

bool Tty::waitInput(uint64_t timeoutUs, std::string& out) {
  auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(timeoutUs);
  for (;;) {
    // While output waits, the wait also ends each time the terminal takes some.
    pollfd p[2] = {{STDIN_FILENO, POLLIN, 0}, {OutFd >= 0 ? OutFd : STDOUT_FILENO, POLLOUT, 0}};
    auto left = std::chrono::duration_cast<std::chrono::microseconds>(
                    until - std::chrono::steady_clock::now())
                    .count();
    int ms = static_cast<int>((std::max<int64_t>(left, 0) + 999) / 1000);
    nfds_t n = sent_ < queue_.size() ? 2 : 1;
    if (poll(p, n, ms) <= 0) return false;
    if (n == 2 && (p[1].revents & (POLLOUT | POLLERR | POLLHUP))) flush();
    if (p[0].revents & POLLIN) break;
    if (std::chrono::steady_clock::now() >= until) return false;
  }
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
