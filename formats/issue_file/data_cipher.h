#pragma once
// The data file's cipher over a whole file: blocks of 8192 bytes, each enciphered afresh from
// its first byte with the key (as the magazine's build mode writes the data file and its
// start-up reads it).
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace formats {

inline constexpr std::size_t kCipherBlockBytes = 8192;

std::vector<uint8_t> EncipherDataFile(const std::vector<uint8_t>& plain, std::string_view key);
std::vector<uint8_t> DecipherDataFile(const std::vector<uint8_t>& data, std::string_view key);

}  // namespace formats
