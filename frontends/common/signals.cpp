#include "frontends/common/signals.h"

#include <csignal>

#include "pc/hardware/board.h"

namespace frontends {

namespace {
volatile std::sig_atomic_t Noted = 0;
void OnSignal(int) {
  Noted = 1;
}
}  // namespace

void WatchSignals() {
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  // Every signal whose default would end the program on the spot ends it in order instead, so
  // the terminal and the folder come back whole.
  for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM, SIGVTALRM,
                SIGPROF, SIGXCPU})
    sigaction(s, &sa, nullptr);
}

bool PollSignals(pc::Board& machine) {
  if (!Noted) return false;
  Noted = 0;
  machine.requestClose();
  return true;
}

}  // namespace frontends
