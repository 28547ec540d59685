#pragma once
// Font programs: a 256-glyph 8x16 character set, loaded into the character generator when run.
// The payload is the cell height (16), a note of the set's origin and licence, and the glyphs.
#include <cstdint>
#include <string>
#include <vector>

#include "pc/dos/companion_file.h"
#include "pc/hardware/font_ram.h"

namespace pc {
class Machine;
}

namespace companions {

struct FontPayload {
  std::string note;
  uint8_t glyphs[pc::kGlyphBytes] = {};
};

std::vector<uint8_t> BuildFontProgram(const uint8_t* glyphs, const std::string& note);
bool DecodeFontPayload(const std::vector<uint8_t>& payload, FontPayload& out);
void RunFontProgram(pc::Machine& machine, const pc::CompanionProgram& program,
                    const std::string& arguments);

}  // namespace companions
