/*
 * Writes and checks the companion file format. Builder and parser share one layout: magic in bytes
 * 0 to 4, version in 5, kind in 6, a zero in 7, payload length from 8, CRC-32 from 12 and the
 * payload from 16. A change to one side has to be made in the other.
 */
#include "pc/dos/companion_file.h"

#include <cstring>

namespace pc {

uint32_t Crc32(const uint8_t* data, std::size_t size, uint32_t crc) {
  static const auto table = [] {
    struct T {
      uint32_t v[256];
    } t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t.v[i] = c;
    }
    return t;
  }();
  // Inverted on the way in and out, so a result can be passed back as crc to carry on over further
  // data.
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) crc = table.v[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

CompanionCheck ParseCompanionFile(const uint8_t* data, std::size_t size, CompanionProgram& out) {
  if (size < kCompanionHeaderBytes || std::memcmp(data, kCompanionMagic, sizeof kCompanionMagic))
    return CompanionCheck::NotCompanion;
  if (data[5] != kCompanionVersion || data[7] != 0) return CompanionCheck::Damaged;
  uint32_t length = Get32(data + 8);
  // A 100-byte file has to state 84; missing and surplus bytes both count as damage.
  if (length != size - kCompanionHeaderBytes) return CompanionCheck::Damaged;
  const uint8_t* payload = data + kCompanionHeaderBytes;
  if (Crc32(payload, length) != Get32(data + 12)) return CompanionCheck::Damaged;
  // The result is filled in only once the checks have passed.
  out.kind = data[6];
  out.payload.assign(payload, payload + length);
  return CompanionCheck::Ok;
}

std::vector<uint8_t> BuildCompanionFile(uint8_t kind, const std::vector<uint8_t>& payload) {
  std::vector<uint8_t> file(kCompanionMagic, kCompanionMagic + sizeof kCompanionMagic);
  file.push_back(kCompanionVersion);
  file.push_back(kind);
  file.push_back(0);
  Put32(file, static_cast<uint32_t>(payload.size()));
  Put32(file, Crc32(payload.data(), payload.size()));
  file.insert(file.end(), payload.begin(), payload.end());
  return file;
}

}  // namespace pc
