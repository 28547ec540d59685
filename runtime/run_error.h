#pragma once
// Ending the program, as the run-time library does it: the exit code, the place of a run-time
// error, the two ways out (an orderly end with a code, a run-time error at a place) and the chain
// of exit procedures. These keep the magazine's own names, outside the runtime namespace.
#include <cstdint>

struct ErrorPlace {
  uint16_t segment = 0;
  uint16_t offset = 0;
};

// Thrown to end the program; caught once, at the top, which then runs the exit procedures.
struct ProgramHalt {
  int code;
};

// The place of the raising site in the source: the file names the segment, the line the offset.
constexpr ErrorPlace ErrorPlaceOf(const char* file, unsigned line) {
  const char* base = file;
  for (const char* p = file; *p; ++p)
    if (*p == '/' || *p == '\\') base = p + 1;
  uint32_t h = 2166136261u;
  for (const char* p = base; *p; ++p) h = (h ^ static_cast<uint8_t>(*p)) * 16777619u;
  uint16_t segment = static_cast<uint16_t>(h ^ (h >> 16));
  return {segment == 0 ? uint16_t{1} : segment, static_cast<uint16_t>(line)};
}
#define VELK_HERE (ErrorPlaceOf(__FILE__, __LINE__))

// The run-time errors the program raises on its own, as the run-time library numbers them.
inline constexpr uint16_t kInvalidNumericFormat = 106;
inline constexpr uint16_t kHeapOverflow = 203;

extern int ExitCode;
extern ErrorPlace ErrorAddr;
using ExitProcedure = void (*)();
extern ExitProcedure ExitProc;

[[noreturn]] void Halt(int code);
[[noreturn]] void RaiseRunError(uint16_t code, ErrorPlace place);
// A DOS or I/O result: anything but 0 is a run-time error at `place`.
inline void CheckIo(uint16_t result, ErrorPlace place) {
  if (result != 0) RaiseRunError(result, place);
}
// Runs the exit procedures as the run-time library does at the end of the program.
void RunExitProcedures();
