#pragma once
// Running a companion program through the command interpreter, and standard output's redirection.
#include <cstdint>
#include <string>

extern bool OutputRedirected;

uint16_t RunCompanion(const std::string& commandTail);
bool RedirectOutput(const std::string& name);
void RestoreOutput();
void ResetCompanionState();
