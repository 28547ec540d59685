#include <unistd.h>

#include "app/front_ends.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

bool StdoutIsTerminal() {
#ifdef __EMSCRIPTEN__
  // Under node every standard stream looks like a terminal to the C library: ask node.
  return EM_ASM_INT({ return typeof process == "object" && process.stdout.isTTY ? 1 : 0; }) != 0;
#else
  return isatty(STDOUT_FILENO) != 0;
#endif
}
