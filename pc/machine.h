#pragma once
// The virtual PC: its board, DOS, and the program's four waits.
#include <cstdint>
#include <string>

#include "pc/dos/command_interpreter.h"
#include "pc/dos/dos_files.h"
#include "pc/dos/environment.h"
#include "pc/dos/memory.h"
#include "pc/front_end.h"
#include "pc/hardware/board.h"

namespace pc {

class Machine : public Board {
 public:
  explicit Machine(ClockKind clock = ClockKind::Virtual, std::string directory = ".");

  DosFiles dos;
  Memory memory;                               // conventional memory and the program's heap
  Environment environment{BootEnvironment()};  // COMSPEC names the interpreter below
  CommandInterpreter interpreter{dos, memory};

  // DOS load and execute (4Bh): runs `program` with `commandTail` and waits for it to end.
  // Only the command interpreter is a program to load; its result is a DOS error code.
  uint16_t exec(const std::string& program, const std::string& commandTail);

  void setFrontEnd(FrontEnd* frontEnd) { frontEnd_ = frontEnd; }
  FrontEnd* frontEnd() const { return frontEnd_; }

  // The four waits. Each lets the front end run until it is over; once a front end has asked
  // the program to end, the first throws CloseRequest and the rest return at once.
  void delayMs(unsigned ms);
  void waitRetrace();
  void waitKey();                   // until the keyboard buffer holds a key
  void waitCompanion(uint64_t us);  // a companion program's own pause

 private:
  void waitUntil(uint64_t deadlineUs, WaitKind why);
  FrontEnd* frontEnd_ = nullptr;
  bool closeDelivered_ = false;
};

}  // namespace pc
