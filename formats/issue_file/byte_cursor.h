#pragma once
// Reads little-endian numbers and length-prefixed strings from a section, never past its end:
// a read beyond it fails and every later one fails too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace formats {

class ByteCursor {
 public:
  explicit ByteCursor(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}

  bool u8(uint8_t& v);
  bool u16(uint16_t& v);
  bool u32(uint32_t& v);
  // A string of a u8 length.
  bool str8(std::string& v);
  bool take(std::size_t count, std::vector<uint8_t>& v);
  bool atEnd() const { return ok_ && at_ == bytes_.size(); }
  bool ok() const { return ok_; }

 private:
  bool has(std::size_t count);
  const std::vector<uint8_t>& bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

// The writing side of the same.
void PutU8(std::vector<uint8_t>& out, uint8_t v);
void PutU16(std::vector<uint8_t>& out, uint16_t v);
void PutU32(std::vector<uint8_t>& out, uint32_t v);
// False when `v` is longer than a u8 length can say.
bool PutStr8(std::vector<uint8_t>& out, const std::string& v);

}  // namespace formats
