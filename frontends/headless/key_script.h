#pragma once
// The headless runner's key script: keys, waits and snapshots, in order.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace frontends {

struct ScriptWord {
  enum class Kind { Key, Wait, Snap, TypeAhead } kind;
  uint16_t key = 0;     // Key, TypeAhead: as the BIOS delivers it
  uint64_t waitMs = 0;  // Wait; TypeAhead: the moment on the run's clock
  std::string name;     // Snap; for Key, the word as written
};

// Words separated by white space, '#' to the end of a line a comment. A word that is none of the
// script's gives nothing, with the word named in `error`.
std::optional<std::vector<ScriptWord>> ParseKeyScript(const std::string& text, std::string& error);

}  // namespace frontends
