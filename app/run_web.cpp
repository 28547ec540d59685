// The magazine in a page (velk-web), with the platform's options as the page passes them (test
// mode: --clock=virtual --keys=FILE).
#include <cstdio>
#include <string>
#include <vector>

#include "app/c_file.h"
#include "app/front_ends.h"
#include "companions/runtimes.h"
#include "frontends/common/final_screen.h"
#include "frontends/web/page_bridge.h"
#include "frontends/web/web_front_end.h"
#include "magazine/shell/lifecycle.h"
#include "pc/machine.h"

namespace {
// Reads the whole file before parsing it; `script` is replaced only when both steps succeed.
bool ReadScript(const std::string& path, std::vector<frontends::ScriptWord>& script,
                std::string& error) {
  CFile in = OpenCFile(path, "rb");
  std::string text;
  char block[4096];
  // A file that did not open skips the loop and is reported by the check below. A count of 0 means
  // the end or a read error, and ferror tells which.
  for (size_t n; in && (n = std::fread(block, 1, sizeof block, in.get())) > 0;)
    text.append(block, n);
  if (!in || std::ferror(in.get())) {
    error = path + ": cannot be read";
    return false;
  }
  auto parsed = frontends::ParseKeyScript(text, error);
  if (!parsed) {
    error = path + ": " + error;
    return false;
  }
  script = std::move(*parsed);
  return true;
}

}  // namespace

// Both ways out report to the page through Ended: an unreadable script gives code 2 and no screen
// text.
int RunWeb(const Settings& o) {
  std::string error;
  std::vector<frontends::ScriptWord> script;
  if (!o.keysFile.empty() && !ReadScript(o.keysFile, script, error)) {
    std::fprintf(stderr, "velk: %s\n", error.c_str());
    frontends::page::Ended(2, "");
    return 2;
  }
  bool virtualClock = VirtualClock(o, !o.keysFile.empty());
  pc::Machine machine(virtualClock ? pc::ClockKind::Virtual : pc::ClockKind::Real, ".");
  companions::InstallCompanionRuntimes(machine.interpreter);
  // Chosen by the option and not by the script's length, so a key file that parses to no words
  // still gets the scripted front end.
  std::unique_ptr<frontends::WebFrontEnd> frontEnd =
      o.keysFile.empty() ? std::make_unique<frontends::WebFrontEnd>(machine)
                         : std::make_unique<frontends::WebFrontEnd>(machine, std::move(script));
  machine.setFrontEnd(frontEnd.get());
  int code = RunProgram(machine, o.magazine);
  frontEnd->finish();
  machine.setFrontEnd(nullptr);
  std::string screen = frontends::FinalScreenText(machine, false);
  std::fputs(screen.c_str(), stdout);
  std::fflush(stdout);
  // Why the run stopped, where the page shows it.
  for (const std::string& note : machine.hostNotes)
    std::fprintf(stderr, "velk: %s\n", note.c_str());
  // The front end is gone before the page hears of the end; `screen` is a string of its own and
  // outlives it.
  frontEnd.reset();
  frontends::page::Ended(code, screen.c_str());
  return code;
}
