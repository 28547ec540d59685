#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/front_ends.h"
#include "companions/runtimes.h"
#include "frontends/common/final_screen.h"
#include "frontends/headless/headless_front_end.h"
#include "frontends/headless/wav_writer.h"
#include "magazine/shell/lifecycle.h"
#include "pc/machine.h"

int RunHeadless(const Settings& o) {
  std::vector<frontends::ScriptWord> script;
  if (!o.keysFile.empty()) {
    std::ifstream in(o.keysFile);
    if (!in) {
      std::fprintf(stderr, "velk: %s: cannot be read\n", o.keysFile.c_str());
      return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto parsed = frontends::ParseKeyScript(text.str(), error);
    if (!parsed) {
      std::fprintf(stderr, "velk: %s: %s\n", o.keysFile.c_str(), error.c_str());
      return 2;
    }
    script = std::move(*parsed);
  }
  pc::Machine machine(VirtualClock(o, true) ? pc::ClockKind::Virtual : pc::ClockKind::Real, ".");
  // The companion kinds stand where a real PC's processor would: the interpreter knows them
  // before the magazine runs one.
  companions::InstallCompanionRuntimes(machine.interpreter);
  frontends::HeadlessFrontEnd frontEnd(std::move(script), o.snapDir);
  machine.setFrontEnd(&frontEnd);
  // --audio-out: the run's sound on the run's own clock, sample for sample.
  frontends::WavWriter wav;
  if (!o.audioOut.empty()) {
    if (!wav.open(o.audioOut, pc::SoundOutput::kSampleRate)) {
      std::fprintf(stderr, "velk: %s: cannot be written\n", o.audioOut.c_str());
      return 2;
    }
    frontEnd.setAudioSink([&wav](const int16_t* s, size_t n) { wav.append(s, n); });
  }
  int code = RunProgram(machine, o.magazine);
  frontEnd.finish(machine);
  if (!o.audioOut.empty() && !wav.close())
    std::fprintf(stderr, "velk: %s: cannot be written\n", o.audioOut.c_str());
  machine.setFrontEnd(nullptr);
  std::fputs(frontends::FinalScreenText(machine, StdoutIsTerminal()).c_str(), stdout);
  if (!frontEnd.error().empty()) std::fprintf(stderr, "velk: %s\n", frontEnd.error().c_str());
  return code;
}
