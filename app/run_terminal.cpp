#include <cstdio>

#include "app/front_ends.h"

int RunTerminal(const frontends::Options&) {
  std::fprintf(stderr, "velk: the terminal front end is not part of this build; see --help\n");
  return 2;
}
