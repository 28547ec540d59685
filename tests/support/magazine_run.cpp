/*
 * Plays a key script into a fresh virtual machine working in the given folder, and returns that
 * machine with its exit code and final screen.
 */
#include "tests/support/magazine_run.h"

#include <stdexcept>

#include "app/magazine_machine.h"
#include "frontends/common/final_screen.h"
#include "frontends/headless/headless_front_end.h"
#include "magazine/shell/lifecycle.h"

MagazineRun RunMagazine(const std::string& dir, const std::string& script,
                        const std::vector<std::string>& parameters) {
  std::string error;
  auto words = frontends::ParseKeyScript(script, error);
  if (!words) throw std::runtime_error(error);
  MagazineRun r;
  r.machine = std::make_unique<MagazineMachine>(dir);
  frontends::HeadlessFrontEnd fe(std::move(*words), dir);
  r.machine->setFrontEnd(&fe);
  r.exitCode = RunProgram(*r.machine, parameters);
  fe.finish(*r.machine);
  // The machine outlives this function inside the result while the front end is a local, so the
  // pointer must be cleared.
  r.machine->setFrontEnd(nullptr);
  r.finalScreen = frontends::FinalScreenText(*r.machine, false);
  r.scriptError = fe.error();
  return r;
}
