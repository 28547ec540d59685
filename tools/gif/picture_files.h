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

// The most pixels a picture read by the tools may have (8192x8192's worth): a file that claims
// more is refused before anything is made for it.
inline constexpr uint64_t kMaxPicturePixels = uint64_t{8192} * 8192;

std::optional<RgbaImage> ReadPng(const std::string& path, std::string& error);
// A PNG file's bytes. A 16-bit file that says nothing of its gamma is taken as sRGB, as 8-bit
// ones are, not as linear light. `error` says what is wrong without the file's name.
std::optional<RgbaImage> ReadPngBytes(const std::vector<uint8_t>& bytes, std::string& error);
bool WritePng(const std::string& path, const IndexedPicture& picture, std::string& error);

// Raw reference: "VPIX", width and height as 16-bit little-endian words, the colour count (1..256)
// as a word, three bytes a colour, then the indexes row by row.
std::vector<uint8_t> EncodeReference(const IndexedPicture& picture);
std::optional<IndexedPicture> DecodeReference(const std::vector<uint8_t>& bytes);

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes);
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace tools
