#pragma once
// Ctrl+C, Ctrl+\, SIGTERM, SIGHUP and the other signals that would end the program outright
// (SIGUSR1, SIGPIPE, SIGALRM, ...) end the magazine the way closing its window does: the handler
// only notes the signal, and the front end's next pump asks the machine to close.
namespace pc {
class Board;
}

namespace frontends {

void WatchSignals();
// Called from a pump: turns a noted signal into the machine's close request; true when it did.
bool PollSignals(pc::Board& machine);

}  // namespace frontends
