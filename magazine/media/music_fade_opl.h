#pragma once
// The chip as the music player sees it: register writes pass to the machine's OPL2, with every
// audible operator's output level scaled by the fade. The chip has no master volume, so the fade
// works on the total-level registers: carriers always, modulators where the channel is additive.
#include <adplug/opl.h>

#include <cstdint>

class FadingOpl : public Copl {
 public:
  static constexpr int kSilent = 63;

  FadingOpl();
  void write(int reg, int val) override;
  void init() override;  // the chip back to silence, the fade off
  // 0: full volume ... kSilent: every level scaled to nothing and every key held off.
  void setFade(int level);
  int fade() const { return fade_; }

 private:
  void sendLevel(int reg);
  bool audible(int reg) const;

  uint8_t regs_[256] = {};  // the values the player wrote, before the fade
  int fade_ = 0;
};
