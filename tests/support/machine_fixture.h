#pragma once
// A virtual PC bound to the console, on the virtual clock, in a folder of its own, for tests of
// the magazine's services.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/magazine_machine.h"
#include "magazine/screen/console.h"
#include "magazine/shell/lifecycle.h"
#include "pc/machine.h"
#include "runtime/binding.h"
#include "tests/support/temp_dir.h"

class MachineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    machine = std::make_unique<MagazineMachine>(folder.path());
    runtime::BindMachine(machine.get());
    ResetProgramState();
    StartConsole();
  }
  // The characters of one screen row (1-based), as CP437 bytes.
  std::string Row(int row) const {
    std::string s;
    for (int c = 0; c < pc::kColumns; ++c)
      s += static_cast<char>(machine->video.charAt(c, row - 1));
    return s;
  }
  uint8_t Attr(int column, int row) const { return machine->video.attrAt(column - 1, row - 1); }
  TempDir folder;
  std::unique_ptr<pc::Machine> machine;
};
