/*
 * Writes an indexed picture as a GIF87a file with one global colour table and one image. EncodeGif
 * checks the picture, writes the headers, then walks the rows in the order RowOrder gives and
 * compresses them with LZW. Its codes go to CodeWriter, which packs the bits into sub-blocks at
 * the end of the same output vector, so headers must be complete before the first code and nothing
 * else may be appended until finish has run. The code width has to change in step with a decoder's
 * table, which governs the order of writing a code, adding an entry and clearing.
 */
#include "tools/gif/gif_writer.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace tools {

namespace {
constexpr int kMaxCodes = 4096;

// Low byte first: 640 becomes 0x80, 0x02.
void PutWord(std::vector<uint8_t>& out, int v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

// Codes least significant bit first, cut into sub-blocks of up to 255 bytes.
class CodeWriter {
 public:
  explicit CodeWriter(std::vector<uint8_t>& out) : out_(out) {}
  void put(int code, int bits) {
    // At most 7 bits wait here between calls, so a 12-bit code fits the 32 bits easily.
    acc_ |= static_cast<uint32_t>(code) << count_;
    count_ += bits;
    while (count_ >= 8) {
      byte(static_cast<uint8_t>(acc_));
      acc_ >>= 8;
      count_ -= 8;
    }
  }
  void finish() {
    // The last partial byte is filled up with zero bits.
    if (count_ > 0) byte(static_cast<uint8_t>(acc_));
    acc_ = 0;
    count_ = 0;
    flushBlock();
    out_.push_back(0);
  }

 private:
  void byte(uint8_t b) {
    block_[fill_++] = b;
    if (fill_ == 255) flushBlock();
  }
  void flushBlock() {
    // A block of length zero would be read as the terminator, so an empty one is not written.
    if (!fill_) return;
    out_.push_back(static_cast<uint8_t>(fill_));
    out_.insert(out_.end(), block_, block_ + fill_);
    fill_ = 0;
  }
  std::vector<uint8_t>& out_;
  uint32_t acc_ = 0;
  int count_ = 0;
  uint8_t block_[255] = {};
  int fill_ = 0;
};

std::vector<int> RowOrder(int height, bool interlaced) {
  std::vector<int> rows;
  if (!interlaced) {
    for (int y = 0; y < height; ++y) rows.push_back(y);
    return rows;
  }
  const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
  for (int p = 0; p < 4; ++p)
    for (int y = start[p]; y < height; y += step[p]) rows.push_back(y);
  return rows;
}
}  // namespace

int ColourTableBits(size_t colours) {
  // The smallest table that fits, with at least 2 entries: 2 colours give 1 bit, 3 give 2, 200
  // give 8.
  int bits = 1;
  while ((size_t{1} << bits) < colours) ++bits;
  return bits;
}

std::vector<uint8_t> EncodeGif(const IndexedPicture& pic, const GifWriteOptions& options) {
  if (pic.colours.empty() || pic.colours.size() > 256)
    throw std::invalid_argument("a GIF picture needs 1 to 256 colours");
  if (pic.width < 1 || pic.height < 1 || pic.width > 65535 || pic.height > 65535 ||
      pic.pixels.size() != static_cast<size_t>(pic.width) * pic.height)
    throw std::invalid_argument("picture size does not match its pixels");
  int tableBits = ColourTableBits(pic.colours.size());
  // The limit is the rounded-up table: with 5 colours it has 8 entries, so index 6 passes and
  // shows the black filling.
  for (uint8_t p : pic.pixels)
    if (p >= (1u << tableBits)) throw std::invalid_argument("pixel outside the colour table");

  std::vector<uint8_t> out = {'G', 'I', 'F', '8', '7', 'a'};
  PutWord(out, pic.width);
  PutWord(out, pic.height);
  out.push_back(static_cast<uint8_t>(0x80 | (tableBits - 1) << 4 | (tableBits - 1)));
  out.push_back(0);  // background colour
  out.push_back(0);  // aspect
  for (int i = 0; i < (1 << tableBits); ++i) {
    Rgb c = i < static_cast<int>(pic.colours.size()) ? pic.colours[i] : Rgb{0, 0, 0};
    out.insert(out.end(), c.begin(), c.end());
  }
  out.push_back(0x2C);
  PutWord(out, 0);
  PutWord(out, 0);
  PutWord(out, pic.width);
  PutWord(out, pic.height);
  out.push_back(options.interlaced ? 0x40 : 0x00);

  // The format asks for at least 2 here, even for a picture of two colours.
  int minCodeSize = std::max(2, tableBits);
  out.push_back(static_cast<uint8_t>(minCodeSize));
  const int clear = 1 << minCodeSize, end = clear + 1;

  // child[code * 256 + pixel]: the code of that string plus the pixel, 0 when not in the table.
  auto child = std::make_unique<uint16_t[]>(static_cast<size_t>(kMaxCodes) * 256);
  int next = 0, codeSize = 0;
  // Zero can mean "not in the table" because codes for strings start at end + 1.
  auto reset = [&] {
    std::fill_n(child.get(), static_cast<size_t>(kMaxCodes) * 256, uint16_t{0});
    next = end + 1;
    codeSize = minCodeSize + 1;
  };
  reset();
  CodeWriter codes(out);
  if (options.leadingClear) codes.put(clear, codeSize);

  bool full = false;  // the table filled up and the clear code waits one code (deferClear)
  int prefix = -1;
  // False means that the table was just cleared, so the caller must not add an entry: a decoder
  // adds none for the first code after a clear.
  auto emit = [&](int code) {
    codes.put(code, codeSize);
    if (full) {
      codes.put(clear, codeSize);
      reset();
      full = false;
      return false;
    }
    return true;
  };
  for (int y : RowOrder(pic.height, options.interlaced)) {
    const uint8_t* row = &pic.pixels[static_cast<size_t>(y) * pic.width];
    for (int x = 0; x < pic.width; ++x) {
      int p = row[x];
      if (prefix < 0) {
        prefix = p;
        continue;
      }
      uint16_t& slot = child[static_cast<size_t>(prefix) * 256 + p];
      if (slot) {
        prefix = slot;
        continue;
      }
      // The longest known string ends before this pixel: its code goes out at the old width, then
      // string plus pixel becomes an entry. With 2-bit colours, making entry 8 widens the codes
      // from 3 to 4 bits.
      if (emit(prefix) && next < kMaxCodes) {
        slot = static_cast<uint16_t>(next++);
        // The reader's table runs one entry behind ours; it widens its codes one code later.
        if (next - 1 == (1 << codeSize) && codeSize < 12) ++codeSize;
        if (next == kMaxCodes) {
          if (options.deferClear) {
            full = true;
          } else {
            // The clear code goes out at the current width, before reset brings the width back
            // down.
            codes.put(clear, codeSize);
            reset();
          }
        }
      }
      // Restarts from a single colour, whose code stays valid even if the table was just cleared.
      prefix = p;
    }
  }
  if (prefix >= 0) {
    // Written directly, not through emit, so a pending clear is dropped when the picture ends.
    codes.put(prefix, codeSize);
    // The reader makes its entry for this last code too and may widen before the end code.
    if (!full && next < kMaxCodes && ++next - 1 == (1 << codeSize) && codeSize < 12) ++codeSize;
  }
  codes.put(end, codeSize);
  codes.finish();
  out.push_back(0x3B);
  return out;
}

}  // namespace tools
