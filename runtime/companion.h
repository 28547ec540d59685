#pragma once
// The run-time library's Exec as the magazine runs its companion programs: the program's block
// shrunk to what it uses, the interpreter COMSPEC names run with the command tail, the block
// grown back however the child ends; and standard output's redirection around it (DOS 46h).
// These keep the magazine's own names, outside the runtime namespace of the PC's services.
#include <cstdint>
#include <string>

extern bool OutputRedirected;

uint16_t RunCompanion(const std::string& commandTail);
bool RedirectOutput(const std::string& name);
void RestoreOutput();
void ResetCompanionState();
