#pragma once
// What the virtual PC asks of whoever shows it: run while the program is parked in a wait.
#include <cstdint>

namespace pc {

class Board;

enum class WaitKind { Delay, Retrace, Key, Companion };

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  // The program waits: for time to reach `deadlineUs` (Delay, Retrace, Companion) or for a key
  // (Key, deadline unused). Present a frame when one is due, collect input, and let time pass
  // through the machine's clock; return whenever something may have changed. A front end that
  // wants the program to end calls Board::requestClose().
  virtual void pump(Board& machine, WaitKind why, uint64_t deadlineUs) = 0;
};

// Thrown out of a wait once the front end has asked the program to end (window closed, signal,
// key script used up). The program catches it at its top and ends as the reader's Esc would.
struct CloseRequest {};

}  // namespace pc
