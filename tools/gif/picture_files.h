#pragma once
// Picture files of the tools: PNG in and out (libpng), and the raw reference form that the tests
// compare the magazine's display with.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/gif/indexed_picture.h"

namespace tools {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4
};

std::optional<RgbaImage> ReadPng(const std::string& path, std::string& error);
bool WritePng(const std::string& path, const IndexedPicture& picture, std::string& error);

// Raw reference: "VPIX", width and height as 16-bit little-endian words, the colour count (1..256)
// as a word, three bytes a colour, then the indexes row by row.
std::vector<uint8_t> EncodeReference(const IndexedPicture& picture);
std::optional<IndexedPicture> DecodeReference(const std::vector<uint8_t>& bytes);

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes);
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace tools
