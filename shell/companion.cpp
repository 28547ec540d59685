#include "shell/companion.h"

bool OutputRedirected = false;

// The command interpreter arrives with the companion programs; until then nothing runs.
uint16_t RunCompanion(const std::string&) { return 0; }
bool RedirectOutput(const std::string&) { return false; }
void RestoreOutput() {}
void ResetCompanionState() { OutputRedirected = false; }
