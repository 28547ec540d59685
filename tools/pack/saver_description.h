#pragma once
// The screen saver's readable description, as the organisers edit it, into its parameters.
#include <optional>
#include <string>

#include "companions/screen_saver.h"

namespace tools {

// Lines of "keyword values"; '#' starts a comment. Keywords: frame-ms N; wave STEPX STEPY SPEED
// WEIGHT; ramp CHAR ATTR (CHAR one UTF-8 character of code page 437 or 0xNN, ATTR 0xNN);
// logo-attribute 0xNN; drift DX DY FRAMES; logo |TEXT| (UTF-8 between bars, one line).
std::optional<companions::SaverParams> ParseSaverDescription(const std::string& text,
                                                             std::string& error);

}  // namespace tools
