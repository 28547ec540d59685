#pragma once
// The HSC module of a score: 128 instruments of 12 bytes, the 51-byte order list, then the
// patterns of 64 rows x 9 channels x 2 bytes.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/hsc/score.h"

namespace hsc {

constexpr int kInstrumentBytes = 12;
constexpr int kOrderBytes = 51;
constexpr int kPatternBytes = kRows * kChannels * 2;
constexpr uint8_t kOrderEnd = 0xFF;

// The module's bytes; nothing, with the reason in `error`, when the score does not make one.
std::optional<std::vector<uint8_t>> BuildModule(const Score& score, std::string& error);

// The 12 bytes of one instrument as the module stores them.
std::vector<uint8_t> InstrumentBytes(const Instrument& instrument);

}  // namespace hsc
