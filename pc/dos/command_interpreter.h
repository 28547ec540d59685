#pragma once
// The virtual PC's command interpreter, the program "COMSPEC" names. It takes "/c PROGRAM ARGS":
// finds PROGRAM in the current directory (".exe" may be left off), checks that the file is a
// companion program and hands it to the runtime registered for its kind. Its messages go to
// standard output (handle 1), one line each.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "pc/dos/companion_file.h"

namespace pc {

class DosFiles;
class Machine;
class Memory;

// A runtime gets the machine, the checked program and the words after the program's name.
using CompanionRuntime =
    std::function<void(Machine&, const CompanionProgram&, const std::string& arguments)>;

class CommandInterpreter {
 public:
  static constexpr const char* kPath = "Z:\\COMMAND.COM";
  static constexpr uint32_t kMaxProgramBytes = 512 * 1024;
  static constexpr uint16_t kOwnParagraphs = 0x0180;  // what the interpreter itself takes

  // It finds programs through `dos` and loads them into `memory`.
  CommandInterpreter(DosFiles& dos, Memory& memory) : dos_(dos), memory_(memory) {}

  void registerKind(uint8_t kind, CompanionRuntime runtime);
  bool knows(uint8_t kind) const { return runtimes_.count(kind) != 0; }

  // Runs one command line. The memory for the program comes from DOS and goes back after it.
  void run(Machine& machine, const std::string& commandLine);

  // The programs started so far, as found in the directory, for whoever watches the machine.
  std::vector<std::string> started;

 private:
  DosFiles& dos_;
  Memory& memory_;
  std::map<uint8_t, CompanionRuntime> runtimes_;
};

// The environment the virtual PC starts with: COMSPEC names the interpreter above.
std::vector<std::string> BootEnvironment();

// One line on standard output, with the DOS line end.
void WriteStdOutLine(DosFiles& dos, std::string_view line);

}  // namespace pc
