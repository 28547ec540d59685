#pragma once
// CRC-32 as zlib and PNG have it (IEEE 802.3, reflected, all ones in and out).
#include <cstddef>
#include <cstdint>

namespace formats {

// The checksum of `size` bytes, continuing `crc` (0 to start).
uint32_t Crc32(const uint8_t* data, std::size_t size, uint32_t crc = 0);

}  // namespace formats
