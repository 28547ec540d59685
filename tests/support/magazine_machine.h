#pragma once
// A virtual PC as app/ builds it for the magazine: on the virtual clock, in a folder, with the
// companion programs' runtimes installed in its command interpreter.
#include <string>
#include <utility>

#include "companions/runtimes.h"
#include "pc/machine.h"

class MagazineMachine : public pc::Machine {
 public:
  explicit MagazineMachine(std::string directory, pc::ClockKind kind = pc::ClockKind::Virtual)
      : pc::Machine(kind, std::move(directory)) {
    companions::InstallCompanionRuntimes(interpreter);
  }
};
