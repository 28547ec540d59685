// slow_link [--rate BYTES_PER_SECOND] [--log FILE] -- COMMAND...
//
// Runs COMMAND on a terminal of its own and relays it to this one as a slow link would (a modem,
// a congested ssh): its output at most RATE bytes a second, read from its terminal only as fast as
// the link carries it, so that the program's terminal fills up as it does on such a link. Keys go
// the other way at once. With --log, every relayed piece is written as "SECONDS out BYTES" or
// "SECONDS in BYTES", for the measurement script.
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
pid_t Child = 0;
void Forward(int sig) {
  if (Child > 0) kill(Child, sig);
}

double Now() {
  using namespace std::chrono;
  static const auto start = steady_clock::now();
  return duration<double>(steady_clock::now() - start).count();
}

void WriteAll(int fd, const char* p, size_t n) {
  while (n > 0) {
    ssize_t w = write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;
    p += w;
    n -= static_cast<size_t>(w);
  }
}
}  // namespace

int main(int argc, char** argv) {
  double rate = 0;
  const char* logPath = nullptr;
  int i = 1;
  for (; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--rate" && i + 1 < argc) {
      rate = std::atof(argv[++i]);
    } else if (a == "--log" && i + 1 < argc) {
      logPath = argv[++i];
    } else if (a == "--") {
      ++i;
      break;
    } else {
      break;
    }
  }
  if (i >= argc) {
    std::fprintf(stderr, "usage: slow_link [--rate BYTES_PER_SECOND] [--log FILE] -- COMMAND...\n");
    return 2;
  }
  winsize size{};
  ioctl(STDIN_FILENO, TIOCGWINSZ, &size);
  int master = -1;
  Child = forkpty(&master, nullptr, nullptr, size.ws_col ? &size : nullptr);
  if (Child < 0) {
    std::perror("slow_link: forkpty");
    return 2;
  }
  if (Child == 0) {
    execvp(argv[i], argv + i);
    _exit(127);
  }
  FILE* log = logPath ? std::fopen(logPath, "w") : nullptr;
  termios saved{};
  bool tty = tcgetattr(STDIN_FILENO, &saved) == 0;
  if (tty) {
    termios raw = saved;
    cfmakeraw(&raw);
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  }
  std::signal(SIGTERM, Forward);
  std::signal(SIGHUP, Forward);
  const double tick = 0.005;
  const double burst = std::max(1.0, rate * tick * 2);
  double allowance = burst, last = Now();
  char buf[65536];
  for (;;) {
    double now = Now();
    if (rate > 0) allowance = std::min(burst, allowance + (now - last) * rate);
    last = now;
    bool readOutput = rate <= 0 || allowance >= 1;
    pollfd p[2] = {{STDIN_FILENO, POLLIN, 0},
                   {master, static_cast<short>(readOutput ? POLLIN : 0), 0}};
    if (poll(p, 2, static_cast<int>(tick * 1000)) < 0 && errno != EINTR) break;
    if (p[0].revents & POLLIN) {
      ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
      if (n > 0) {
        if (log) std::fprintf(log, "%.4f in %zd\n", Now(), n), std::fflush(log);
        WriteAll(master, buf, static_cast<size_t>(n));
      }
    }
    if (p[1].revents & (POLLIN | POLLHUP | POLLERR)) {
      size_t want = rate > 0 ? static_cast<size_t>(allowance) : sizeof buf;
      ssize_t n = read(master, buf, std::max<size_t>(1, std::min(want, sizeof buf)));
      if (n <= 0) break;  // the program has ended
      allowance -= static_cast<double>(n);
      WriteAll(STDOUT_FILENO, buf, static_cast<size_t>(n));
      if (log) std::fprintf(log, "%.4f out %zd\n", Now(), n), std::fflush(log);
    }
  }
  if (tty) tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
  if (log) std::fclose(log);
  int status = 0;
  waitpid(Child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
