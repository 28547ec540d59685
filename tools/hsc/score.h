#pragma once
// The song's score as an organiser writes it: instruments as named operator settings, the order
// of patterns, and patterns as rows of nine channels with note names.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hsc {

constexpr int kChannels = 9;
constexpr int kRows = 64;
constexpr int kInstruments = 128;
constexpr int kMaxPatterns = 50;
constexpr int kMaxOrders = 50;

struct Operator {
  int multiple = 1;  // frequency multiple, 0-15
  int level = 0;     // total level: attenuation in 0.75 dB steps, 0 (loudest) to 63
  int ksl = 0;       // key-scale level bits, 0-3
  int attack = 15, decay = 0, sustain = 0, release = 0;  // 0-15 each
  int wave = 0;                                          // waveform, 0-3
  bool tremolo = false, vibrato = false;
  bool hold = false;      // the envelope holds at the sustain level while the key is down
  bool keyScale = false;  // envelope speeds up with pitch
};

struct Instrument {
  bool defined = false;
  std::string name;
  bool additive = false;  // both operators heard; otherwise the modulator shapes the carrier
  int feedback = 0;       // 0-7
  int finetune = 0;       // 0-15, added to the frequency number
  Operator modulator, carrier;
};

// One cell: a note (1-96, 0x7F key off, 0 none) and an effect byte (0 none).
struct Cell {
  uint8_t note = 0;
  uint8_t effect = 0;
};

using Pattern = std::array<std::array<Cell, kChannels>, kRows>;

struct Score {
  std::string title;
  int speed = 0;  // ticks a row lasts, set on the song's first row; 0: the player's own 2
  std::array<Instrument, kInstruments> instruments;
  std::vector<int> order;
  std::vector<std::optional<Pattern>> patterns;
};

// Reads a score; on a fault gives nothing and "line N: what" in `error`.
std::optional<Score> ParseScore(const std::string& text, std::string& error);

// Concert-pitch note name ("C-4", "F#2", "Bb3") to the module's note byte, 0 if not a note.
uint8_t NoteByte(const std::string& name);

}  // namespace hsc
