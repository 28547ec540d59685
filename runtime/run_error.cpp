/*
 * Ends the program by throwing ProgramHalt, so the stack unwinds before the exit procedures run.
 */
#include "runtime/run_error.h"

#include <cstdio>

int ExitCode = 0;
ErrorPlace ErrorAddr;
ExitProcedure ExitProc = nullptr;

void Halt(int code) {
  throw ProgramHalt{code};
}

void RaiseRunError(uint16_t code, ErrorPlace place) {
  // Stored before the throw, since ProgramHalt carries only the code.
  ErrorAddr = place;
  throw ProgramHalt{code};
}

void RunExitProcedures() {
  while (ExitProc) {
    ExitProcedure p = ExitProc;
    // Cleared before the call, so a procedure can put back the one it replaced and the loop runs
    // that next.
    ExitProc = nullptr;
    p();
  }
}
