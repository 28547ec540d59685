#pragma once
// Runs the magazine in-process under the headless front end, on the virtual clock, in a folder.
#include <memory>
#include <string>
#include <vector>

#include "pc/machine.h"

struct MagazineRun {
  int exitCode = -1;
  std::string finalScreen;               // what the program leaves on the text screen
  std::unique_ptr<pc::Machine> machine;  // the machine as the run left it
  std::string scriptError;               // a snapshot that could not be written
};

// `script` is a key script; snapshots go to `dir` too.
MagazineRun RunMagazine(const std::string& dir, const std::string& script,
                        const std::vector<std::string>& parameters = {});
