// Load and execute (INT 21h function 4Bh): the only program the virtual PC loads from a path is
// its own command interpreter; everything else runs through it.
#include "pc/dos/dos_errors.h"
#include "pc/machine.h"

namespace pc {

uint16_t Machine::exec(const std::string& program, const std::string& commandTail) {
  if (!SameDosName(program, CommandInterpreter::kPath)) {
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
