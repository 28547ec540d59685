/*
 * Enciphers and deciphers a whole buffer in memory, one byte at a time. Enciphering adds the
 * position in the block and then XORs a key byte; deciphering undoes the two steps in the opposite
 * order.
 */
#include "formats/issue_file/data_cipher.h"

namespace formats {

namespace {
// Position i counts from 1 in each block; the key index runs round the key.
uint8_t KeyByte(std::string_view key, std::size_t k) {
  return key.empty() ? 0 : static_cast<uint8_t>(key[k % key.size()]);
}
}  // namespace

std::vector<uint8_t> EncipherDataFile(const std::vector<uint8_t>& plain, std::string_view key) {
  std::vector<uint8_t> out(plain.size());
  for (std::size_t at = 0; at < plain.size(); ++at) {
    std::size_t i = at % kCipherBlockBytes;
    // Sums wrap at 256. A first byte 0x41 with key byte 0x10 becomes 0x42, then 0x52.
    uint8_t b = static_cast<uint8_t>(plain[at] + static_cast<uint8_t>(i + 1));
    out[at] = static_cast<uint8_t>(b ^ KeyByte(key, i));
  }
  return out;
}

std::vector<uint8_t> DecipherDataFile(const std::vector<uint8_t>& data, std::string_view key) {
  std::vector<uint8_t> out(data.size());
  for (std::size_t at = 0; at < data.size(); ++at) {
    std::size_t i = at % kCipherBlockBytes;
    uint8_t b = static_cast<uint8_t>(data[at] ^ KeyByte(key, i));
    out[at] = static_cast<uint8_t>(b - static_cast<uint8_t>(i + 1));
  }
  return out;
}

}  // namespace formats
