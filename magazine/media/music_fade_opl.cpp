#include "magazine/media/music_fade_opl.h"

#include "runtime/music_chip.h"

namespace {
// Total-level registers 40h-55h: operator slot offsets 0-5, 8-13, 16-21.
bool IsLevelRegister(int reg) {
  return reg >= 0x40 && reg <= 0x55 && (reg & 7) < 6;
}
// The channel an operator slot belongs to, and whether it is the channel's carrier.
int SlotChannel(int slot) {
  return (slot >> 3) * 3 + (slot & 7) % 3;
}
bool SlotIsCarrier(int slot) {
  return (slot & 7) >= 3;
}
}  // namespace

FadingOpl::FadingOpl() {
  currType = TYPE_OPL2;
}

bool FadingOpl::audible(int reg) const {
  int slot = reg - 0x40;
  return SlotIsCarrier(slot) || (regs_[0xC0 + SlotChannel(slot)] & 1) != 0;
}

void FadingOpl::sendLevel(int reg) {
  int value = regs_[reg];
  if (fade_ > 0 && audible(reg)) {
    // Output level is 63 minus the attenuation; scale it by (63 - fade) / 63.
    int level = (63 - (value & 63)) * (kSilent - fade_) / kSilent;
    value = (value & 0xC0) | (63 - level);
  }
  runtime::WriteOplRegister(reg, value);
}

void FadingOpl::write(int reg, int val) {
  reg &= 0xFF;
  regs_[reg] = static_cast<uint8_t>(val);
  if (IsLevelRegister(reg)) {
    sendLevel(reg);
    return;
  }
  if (reg >= 0xB0 && reg <= 0xB8 && fade_ >= kSilent) val &= ~0x20;  // faded out: keys stay off
  runtime::WriteOplRegister(reg, val);
  if (reg >= 0xC0 && reg <= 0xC8 && fade_ > 0) {
    // The connection decides whether the modulator is heard.
    int chan = reg - 0xC0;
    sendLevel(0x40 + (chan / 3) * 8 + chan % 3);
  }
}

void FadingOpl::init() {
  for (uint8_t& r : regs_) r = 0;
  fade_ = 0;
  runtime::ResetOpl();
}

void FadingOpl::setFade(int level) {
  level = level < 0 ? 0 : (level > kSilent ? kSilent : level);
  if (level == fade_) return;
  bool keysChange = (level >= kSilent) != (fade_ >= kSilent);
  fade_ = level;
  for (int reg = 0x40; reg <= 0x55; ++reg)
    if (IsLevelRegister(reg)) sendLevel(reg);
  if (keysChange)
    for (int reg = 0xB0; reg <= 0xB8; ++reg)
      runtime::WriteOplRegister(reg, fade_ >= kSilent ? regs_[reg] & ~0x20 : regs_[reg]);
}
