// Any bytes as a screen's art file, the way velk-art and velk-check read it: SAUCE cut off, then
// ANSI text or cell pairs. Whatever the bytes, the reader gives a canvas or its error, never a
// write outside the canvas.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "tools/art/art_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A screen's worth of art reaches every path of the reader and keeps a run short.
  size = std::min<size_t>(size, 2048);
  std::vector<uint8_t> bytes(data, data + size);
  (void)art::TakeSauce(bytes);
  for (bool ansi : {true, false}) {
    try {
      art::Canvas c = ansi ? art::ParseAnsi(bytes, "fuzz.ans") : art::ParseBin(bytes, "fuzz.bin");
      if (c.cells.size() != static_cast<size_t>(c.rows) * art::kRowBytes) __builtin_trap();
    } catch (const art::ArtError&) {
    }
  }
  return 0;
}
