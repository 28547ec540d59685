#pragma once
// Writes a picture as the magazine reads it: the signature, the screen descriptor, the global
// colour table, straight after it one image descriptor, the LZW data and the trailer. No
// extension blocks, no local colour table.
#include <cstdint>
#include <vector>

#include "tools/gif/indexed_picture.h"

namespace tools {

struct GifWriteOptions {
  bool interlaced = false;
  // Start the stream with a clear code (every ordinary encoder does).
  bool leadingClear = true;
  // When the code table is full: send a clear code at once, or only after one more code.
  bool deferClear = false;
};

std::vector<uint8_t> EncodeGif(const IndexedPicture& picture, const GifWriteOptions& options = {});

// The bits per pixel the colour table needs (1..8) and the LZW minimum code size (2..8).
int ColourTableBits(size_t colours);

}  // namespace tools
