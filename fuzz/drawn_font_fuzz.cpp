// Any drawn character set through velk-pack's reader, and whatever it reads through both
// restyled faces: the reader gives 4096 bytes or an error, never anything between.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "tools/pack/drawn_font.h"
#include "tools/pack/font_styles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  std::vector<uint8_t> glyphs = pack::ReadDrawnFont(text, error);
  if (glyphs.empty() == error.empty()) std::abort();
  if (glyphs.empty()) {
    // Arbitrary glyphs, from the input's own bytes, through the styles.
    glyphs.assign(4096, 0);
    for (size_t i = 0; i < size && i < glyphs.size(); ++i) glyphs[i] = data[i];
  } else if (glyphs.size() != 4096) {
    std::abort();
  }
  for (const char* style : {"heavy", "slanted"}) {
    std::vector<uint8_t> copy = glyphs;
    if (!pack::Restyle(copy, style) || copy.size() != 4096) std::abort();
  }
  return 0;
}
