#pragma once
// The virtual PC the magazine runs on, as every run builds it (the front ends' and the tests'): in
// a folder, on its clock, with the companion programs' runtimes installed in its command
// interpreter. They stand where a real PC's processor would: the interpreter knows them before
// the magazine runs one.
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
