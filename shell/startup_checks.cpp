#include "shell/startup_checks.h"

#include "navigation/global_keys.h"

void RunStartupChecks() {
  // Filled in with the start-up checks; until then the magazine starts on the default font.
  CurrentFont = '5';
}
