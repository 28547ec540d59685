// Load and execute (INT 21h function 4Bh): the only program the virtual PC loads from a path is
// its own command interpreter; everything else runs through it.
#include <cctype>

#include "pc/dos/dos_errors.h"
#include "pc/machine.h"

namespace pc {

namespace {
bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}
}  // namespace

std::vector<std::string> BootEnvironment() {
  return {std::string("COMSPEC=") + CommandInterpreter::kPath, "PATH=Z:\\"};
}

uint16_t Machine::exec(const std::string& program, const std::string& commandTail) {
  if (!SameName(program, CommandInterpreter::kPath)) {
    uint32_t size = 0;
    return dos.findFirst(program, &size, attr::kAny & ~attr::kDirectory) == dos::kOk
               ? uint16_t{11}
               : dos::kFileNotFound;
  }
  uint16_t segment = 0, largest = 0;
  if (uint16_t e = memory.allocate(CommandInterpreter::kOwnParagraphs, segment, largest)) return e;
  struct Release {
    Memory& memory;
    uint16_t segment;
    ~Release() { memory.release(segment); }
  } release{memory, segment};
  interpreter.run(*this, commandTail);
  return dos::kOk;
}

}  // namespace pc
