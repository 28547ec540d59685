#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/front_ends.h"
#include "app/magazine_machine.h"
#include "frontends/common/final_screen.h"
#include "frontends/common/signals.h"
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
  MagazineMachine machine(".",
                          VirtualClock(o, true) ? pc::ClockKind::Virtual : pc::ClockKind::Real);
  frontends::HeadlessFrontEnd frontEnd(std::move(script), o.snapDir);
  frontends::WatchSignals();
  machine.setFrontEnd(&frontEnd);
  // --audio-out: the run's sound on the run's own clock, sample for sample.
  frontends::WavWriter wav;
  if (!o.audioOut.empty()) {
    if (!wav.open(o.audioOut, pc::SoundOutput::kSampleRate)) {
      std::fprintf(stderr, "velk: %s: cannot be written: %s\n", o.audioOut.c_str(),
                   wav.reason().c_str());
      return 2;
    }
    frontEnd.setAudioSink([&wav](const int16_t* s, size_t n) { wav.append(s, n); });
  }
  int code = RunProgram(machine, o.magazine);
  frontEnd.finish(machine);
  // A run whose snapshots or sound were asked for and not written has failed, whatever the
  // magazine's own exit code: exit code 2, as for any other fault of the runner.
  bool lost = false;
  if (!o.audioOut.empty() && !wav.close()) {
    std::fprintf(stderr, "velk: %s: the sound could not be written: %s\n", o.audioOut.c_str(),
                 wav.reason().c_str());
    lost = true;
  }
  machine.setFrontEnd(nullptr);
  frontends::PrintFinalScreen(machine, StdoutIsTerminal());
  if (!frontEnd.error().empty()) {
    std::fprintf(stderr, "velk: %s\n", frontEnd.error().c_str());
    lost = true;
  }
  return lost ? 2 : code;
}
