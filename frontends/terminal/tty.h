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

  void write(const std::string& bytes);
  // Waits up to `timeoutUs` for input; reads what is there into `out`.
  bool waitInput(uint64_t timeoutUs, std::string& out);
  bool size(int& columns, int& rows) const;
  // True once after the terminal was resized.
  bool resized();
  bool active() const { return active_; }

 private:
  bool active_ = false;
};

}  // namespace frontends
