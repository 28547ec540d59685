#pragma once
// The headless front end: no display; a key script drives the run and snapshots record it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "frontends/headless/key_script.h"
#include "pc/front_end.h"

namespace frontends {

class HeadlessFrontEnd : public pc::FrontEnd {
 public:
  // What a snap word does: takes the moment NAME, false with `error` set when it could not.
  using SnapHandler =
      std::function<bool(pc::Board& machine, const std::string& name, std::string& error)>;
  // Snapshots as NAME.png and NAME.json in `snapDir` (headless_snapshots.cpp).
  HeadlessFrontEnd(std::vector<ScriptWord> script, std::string snapDir);
  // Snapshots taken by `snap` (the page's test mode shows them in its canvas).
  HeadlessFrontEnd(std::vector<ScriptWord> script, SnapHandler snap);
  void pump(pc::Board& machine, pc::WaitKind why, uint64_t deadlineUs) override;
  // After the program has ended: the words left before the next key, on the final screen;
  // none when a signal ended it.
  void finish(pc::Board& machine);
  // The first snapshot that could not be written, if any.
  const std::string& error() const { return error_; }
  size_t position() const { return next_; }
  // Where the run's sound goes, sample by sample as the clock moves (mono, 16-bit, the sound
  // output's rate). Without a sink the sound's time still passes, so the music keeps its pace.
  using AudioSink = std::function<void(const int16_t* samples, size_t count)>;
  void setAudioSink(AudioSink sink) { audioSink_ = std::move(sink); }
  // Brings the sound up to the clock; finish() does it too.
  void catchUpSound(pc::Board& machine);

 private:
  // Carries out words up to and including the next key; false when the script is used up.
  bool runWords(pc::Board& machine, bool stopAtKey);
  // Puts the type-ahead keys whose moment has come into the keyboard buffer.
  void typeAhead(pc::Board& machine);
  uint64_t nextTypeAheadUs() const;
  // The rest of a script wait on the final screen, unless a signal ends the run first.
  void sleepOutWait(pc::Board& machine);
  std::vector<ScriptWord> script_;
  SnapHandler snap_;
  std::vector<ScriptWord> typeAhead_;  // at:MS:KEY words, by their moment
  size_t nextTypeAhead_ = 0;
  size_t next_ = 0;
  uint64_t waitUntilUs_ = 0;
  bool waiting_ = false;
  bool signalled_ = false;  // a signal ended the run
  std::string error_;
  AudioSink audioSink_;
};

}  // namespace frontends
