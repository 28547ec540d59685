#include "app/front_ends.h"

const std::vector<FrontEndEntry>& FrontEnds() {
  static const std::vector<FrontEndEntry> table = {
#if defined(VELK_PAGE)
    // The browser's page (velk-web), on its own so the page carries nothing of the others.
    {FrontEndKind::Page, "web", "page", RunWeb},
#elif defined(__EMSCRIPTEN__)
    // The WebAssembly build run by node.
    {FrontEndKind::Headless, "headless", "headless runner", RunHeadless},
#else
    {FrontEndKind::Window, "sdl", "window", RunSdl},
    {FrontEndKind::Terminal, "terminal", "terminal", RunTerminal},
    {FrontEndKind::Headless, "headless", "headless runner", RunHeadless},
#endif
  };
  return table;
}

const FrontEndEntry& FrontEndOf(FrontEndKind kind) {
  for (const auto& f : FrontEnds())
    if (f.kind == kind) return f;
  return FrontEnds().front();
}
