#pragma once
// The run-time error reporter: an exit hook that prints one "Error:" line for a run-time error.
#include <cstdint>
#include <string>

extern void (*SavedExitHook)();

// The exit hook that writes the "Error:" line, ahead of the hook there was.
void InstallErrorReporter();
// The message of an error code, ending with one space; empty for a code without one.
const char* RunTimeErrorMessage(int code);
// The line ReportRunTimeError writes, without its line end.
std::string RunTimeErrorLine(int code, uint16_t segment, uint16_t offset);
