#pragma once
// The file format of companion programs: a 16-byte header (magic, version, kind, the payload's
// length and CRC-32) and the payload, which the runtime of its kind interprets. Nothing in it is
// machine code.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pc {

inline constexpr uint8_t kCompanionMagic[5] = {'V', 'L', 'K', 'C', 0x1A};
inline constexpr uint8_t kCompanionVersion = 1;
inline constexpr std::size_t kCompanionHeaderBytes = 16;

namespace kind {
inline constexpr uint8_t kFont = 1, kScreenSaver = 2, kUnpacker = 3;
}

struct CompanionProgram {
  uint8_t kind = 0;
  std::vector<uint8_t> payload;
};

enum class CompanionCheck { Ok, NotCompanion, Damaged };

// Checks the header, the length and the checksum before anything of the payload is trusted.
CompanionCheck ParseCompanionFile(const uint8_t* data, std::size_t size, CompanionProgram& out);
std::vector<uint8_t> BuildCompanionFile(uint8_t kind, const std::vector<uint8_t>& payload);

uint32_t Crc32(const uint8_t* data, std::size_t size, uint32_t crc = 0);

// Little-endian fields.
inline uint16_t Get16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}
inline uint32_t Get32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
inline void Put16(std::vector<uint8_t>& v, uint16_t x) {
  v.push_back(static_cast<uint8_t>(x));
  v.push_back(static_cast<uint8_t>(x >> 8));
}
inline void Put32(std::vector<uint8_t>& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}

}  // namespace pc
