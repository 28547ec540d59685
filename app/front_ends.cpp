#include "app/front_ends.h"

const std::vector<FrontEndEntry>& FrontEnds() {
  static const std::vector<FrontEndEntry> table = {
      {FrontEndKind::Window, "sdl", "window", RunSdl},
      {FrontEndKind::Terminal, "terminal", "terminal", RunTerminal},
      {FrontEndKind::Headless, "headless", "headless runner", RunHeadless},
  };
  return table;
}

const FrontEndEntry& FrontEndOf(FrontEndKind kind) {
  for (const auto& f : FrontEnds())
    if (f.kind == kind) return f;
  return FrontEnds().front();
}
