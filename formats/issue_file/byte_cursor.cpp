/*
 * Moves numbers, strings and raw bytes in and out of little-endian byte vectors. The reads ask
 * has() for room before they touch the bytes, and the first shortfall clears ok_ for good, so a
 * caller may make several reads and test once at the end. The Put functions append the same
 * layouts.
 */
#include "formats/issue_file/byte_cursor.h"

namespace formats {

bool ByteCursor::has(std::size_t count) {
  // Comparing with what is left avoids at_ + count, which could wrap for a huge count.
  if (!ok_ || count > bytes_.size() - at_) ok_ = false;
  return ok_;
}

bool ByteCursor::u8(uint8_t& v) {
  if (!has(1)) return false;
  v = bytes_[at_++];
  return true;
}

bool ByteCursor::u16(uint16_t& v) {
  if (!has(2)) return false;
  v = static_cast<uint16_t>(bytes_[at_] | bytes_[at_ + 1] << 8);
  at_ += 2;
  return true;
}

bool ByteCursor::u32(uint32_t& v) {
  if (!has(4)) return false;
  v = 0;
  // Goes from the last byte to the first: 78 56 34 12 gives 0x12345678.
  for (int i = 3; i >= 0; --i) v = v << 8 | bytes_[at_ + static_cast<std::size_t>(i)];
  at_ += 4;
  return true;
}

bool ByteCursor::str8(std::string& v) {
  uint8_t length = 0;
  if (!u8(length) || !has(length)) return false;
  v.assign(reinterpret_cast<const char*>(bytes_.data() + at_), length);
  at_ += length;
  return true;
}

bool ByteCursor::take(std::size_t count, std::vector<uint8_t>& v) {
  if (!has(count)) return false;
  auto from = bytes_.begin() + static_cast<std::ptrdiff_t>(at_);
  v.assign(from, from + static_cast<std::ptrdiff_t>(count));
  at_ += count;
  return true;
}

void PutU8(std::vector<uint8_t>& out, uint8_t v) {
  out.push_back(v);
}
void PutU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
bool PutStr8(std::vector<uint8_t>& out, const std::string& v) {
  if (v.size() > 255) return false;
  out.push_back(static_cast<uint8_t>(v.size()));
  out.insert(out.end(), v.begin(), v.end());
  return true;
}

}  // namespace formats
