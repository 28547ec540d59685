/*
 * Lays a score out as the bytes of a module. The order list and patterns are checked first, then
 * the speed is written into a copy of the patterns, and finally instruments, orders and patterns
 * are appended one after another. Nothing in the output says where a section starts, so each must
 * keep its fixed size.
 */
#include "tools/hsc/module.h"

namespace hsc {

namespace {

uint8_t CharacterByte(const Operator& op) {  // register 20h
  return static_cast<uint8_t>((op.tremolo ? 0x80 : 0) | (op.vibrato ? 0x40 : 0) |
                              (op.hold ? 0x20 : 0) | (op.keyScale ? 0x10 : 0) | op.multiple);
}

uint8_t LevelByte(const Operator& op) {  // register 40h
  // With ksl 1 and level 10 the byte is 4Ah and is stored as CAh; ksl 3 and level 0 turn C0h into
  // 40h. With bit 6 clear, as for ksl 2, nothing changes.
  uint8_t reg = static_cast<uint8_t>((op.ksl << 6) | op.level);
  // The player swaps the top key-scale bit when bit 6 is set; the swap undoes itself.
  return static_cast<uint8_t>(reg ^ ((reg & 0x40) << 1));
}

// Neither value is masked, so both must be 0 to 15: 15 and 2 give F2h.
uint8_t EnvelopeByte(int high, int low) {
  return static_cast<uint8_t>((high << 4) | low);
}

}  // namespace

// In each pair of bytes the carrier comes before the modulator.
std::vector<uint8_t> InstrumentBytes(const Instrument& in) {
  const Operator& c = in.carrier;
  const Operator& m = in.modulator;
  return {CharacterByte(c),
          CharacterByte(m),
          LevelByte(c),
          LevelByte(m),
          EnvelopeByte(c.attack, c.decay),
          EnvelopeByte(m.attack, m.decay),
          EnvelopeByte(c.sustain, c.release),
          EnvelopeByte(m.sustain, m.release),
          static_cast<uint8_t>((in.feedback << 1) | (in.additive ? 1 : 0)),
          static_cast<uint8_t>(c.wave),
          static_cast<uint8_t>(m.wave),
          static_cast<uint8_t>(in.finetune << 4)};
}

std::optional<std::vector<uint8_t>> BuildModule(const Score& score, std::string& error) {
  if (score.order.empty()) {
    error = "the order list is empty";
    return std::nullopt;
  }
  size_t patterns = score.patterns.size();
  // Patterns are found by position alone, so a gap is a fault even when the order list never plays
  // that number.
  for (size_t p = 0; p < patterns; ++p) {
    if (!score.patterns[p]) {
      error = "pattern " + std::to_string(p) + " is missing";
      return std::nullopt;
    }
  }
  for (int o : score.order) {
    // The cast makes a negative entry huge, so this one comparison refuses it as well.
    if (static_cast<size_t>(o) >= patterns) {
      error = "the order list plays pattern " + std::to_string(o) + ", which is not written";
      return std::nullopt;
    }
  }
  // The speed is an effect of the song's first row; a channel whose first cell is free takes it.
  std::vector<std::optional<Pattern>> patternsOut = score.patterns;
  if (score.speed) {
    Pattern& first = *patternsOut[static_cast<size_t>(score.order[0])];
    Cell* free = nullptr;
    for (Cell& c : first[0])
      if (!free && c.effect == 0) free = &c;
    if (!free) {
      error = "speed needs a cell without an effect on row 00 of pattern " +
              std::to_string(score.order[0]) + ", which the song starts with";
      return std::nullopt;
    }
    // The low nibble holds the speed less one: 1 gives F0h and 16 gives FFh. A note already in the
    // cell stays.
    free->effect = static_cast<uint8_t>(0xF0 | (score.speed - 1));
  }
  std::vector<uint8_t> out;
  out.reserve(kInstruments * kInstrumentBytes + kOrderBytes + patterns * kPatternBytes);
  // An undefined instrument still takes its 12 zero bytes, so that instrument n starts at n * 12.
  for (const Instrument& in : score.instruments) {
    std::vector<uint8_t> bytes =
        in.defined ? InstrumentBytes(in) : std::vector<uint8_t>(kInstrumentBytes, 0);
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  // Orders, the end mark, FFh up to the last byte, which is 0.
  for (int i = 0; i < kOrderBytes - 1; ++i)
    out.push_back(i < static_cast<int>(score.order.size()) ? static_cast<uint8_t>(score.order[i])
                                                           : kOrderEnd);
  out.push_back(0);
  for (const auto& p : patternsOut)
    for (const auto& row : *p)
      for (const Cell& cell : row) {
        out.push_back(cell.note);
        out.push_back(cell.effect);
      }
  return out;
}

}  // namespace hsc
