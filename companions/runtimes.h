#pragma once
// The runtimes of the companion program kinds, for the virtual PC's command interpreter.
#include "pc/dos/command_interpreter.h"

namespace companions {

// Registers the font program, screen saver and unpacker kinds; calling it again changes nothing.
void InstallCompanionRuntimes(pc::CommandInterpreter& interpreter);

}  // namespace companions
