#pragma once
// Reading text art: .ans (code page 437 bytes with ANSI colour and cursor sequences) and .bin
// (character and attribute pairs, 80 columns), each with an optional SAUCE record, which is read
// and left out of the picture.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/art/art_canvas.h"

namespace art {

struct Sauce {
  std::string title, author, group;
  uint8_t dataType = 0, fileType = 0;
  uint16_t width = 0;  // TInfo1: characters a row, 0 when not given
  uint16_t height = 0;
};

// Cuts a SAUCE record (and its comment block and end-of-file mark) off `bytes`.
std::optional<Sauce> TakeSauce(std::vector<uint8_t>& bytes);

// `name` is used in messages only.
Canvas ParseAnsi(const std::vector<uint8_t>& bytes, const std::string& name);
Canvas ParseBin(const std::vector<uint8_t>& bytes, const std::string& name);

// Reads a file by its extension (.bin is cell pairs; anything else ANSI).
Canvas ReadArtFile(const std::string& path);
std::vector<uint8_t> ReadBytes(const std::string& path);

}  // namespace art
