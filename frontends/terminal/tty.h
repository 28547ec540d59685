#pragma once
// The terminal the magazine runs in: raw input, the alternate screen, its size, and its state
// given back on every way out (normal end, the closing signals, a crash) and while the program is
// stopped (Ctrl+Z), taken again when it is continued.
#include <cstdint>
#include <string>

namespace frontends {

class Tty {
 public:
  // Takes the terminal on standard input and output; false when they are not a terminal.
  bool enter(std::string& error);
  // Gives the terminal back: attributes, cursor, colours, the normal screen.
  void leave();
  ~Tty() { leave(); }

  // Output goes into a queue and on to the terminal as fast as it takes it, never blocking.
  void send(const std::string& bytes);
  // Writes what the terminal takes now; true when nothing is left waiting.
  bool flush();
  // Bytes not yet taken by the terminal (ours, and a serial line's own queue).
  size_t queued() const;
  // Bytes the terminal has taken in all.
  uint64_t written() const { return written_; }
  // Sent before the rest on the way out (a static string: it is written from signal handlers).
  static void leaveWith(const char* restore);
  // Shows `title` in the terminal's title bar; the terminal's own comes back on the way out.
  void setTitle(const std::string& title);
  // Waits up to `timeoutUs` for input, writing queued output as the terminal takes it; reads
  // what input is there into `out`.
  bool waitInput(uint64_t timeoutUs, std::string& out);
  bool size(int& columns, int& rows) const;
  // True once after the terminal was resized.
  bool resized();
  bool active() const { return active_; }

 private:
  bool active_ = false;
  std::string queue_;
  size_t sent_ = 0;  // of the queue's front
  uint64_t written_ = 0;
};

}  // namespace frontends
