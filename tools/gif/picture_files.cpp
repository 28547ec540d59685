/*
 * Turns PNG data into 8-bit RGBA pixels, and an indexed picture into a PNG or the raw reference
 * bytes. Reading takes two passes: a short walk over the chunks learns the claimed size and the
 * depth, and only then does libpng's simplified interface decode the picture. No state is kept
 * between calls. A failed read or decode comes back as an empty optional or false, and the PNG
 * functions also put the reason in `error`.
 */
#include "tools/gif/picture_files.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace tools {

namespace {
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t Big32(const uint8_t* p) {
  // Each byte is widened before its shift: a uint8_t would become a signed int, and a first byte
  // of 0x80 or more would be shifted into the sign bit.
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
         static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// What the chunks before the picture data say: its size and depth, and whether it tells how its
// values are encoded (gAMA, sRGB, iCCP).
struct PngHeader {
  bool whole = false;  // a header chunk at least
  uint32_t width = 0, height = 0;
  int depth = 0;
  bool saysGamma = false;
};

// Walks the chunks from just after the 8 signature bytes, which the caller has checked. CRCs are
// not looked at here. IHDR needs its 13 data bytes present, or `whole` stays false and the caller
// calls the file cut short.
PngHeader ReadPngHeader(const std::vector<uint8_t>& b) {
  PngHeader h;
  size_t at = 8;
  while (at + 8 <= b.size()) {
    uint32_t length = Big32(&b[at]);
    std::string type(reinterpret_cast<const char*>(&b[at + 4]), 4);
    if (type == "IHDR" && at + 8 + 13 <= b.size()) {
      h.whole = true;
      h.width = Big32(&b[at + 8]);
      h.height = Big32(&b[at + 12]);
      h.depth = b[at + 16];
    }
    if (type == "gAMA" || type == "sRGB" || type == "iCCP") h.saysGamma = true;
    // Nothing after the first IDAT matters to the caller, and a length larger than the file ends
    // the walk, which also keeps `at` from wrapping round.
    if (type == "IDAT" || length > b.size()) break;
    // Length, type and CRC take 4 bytes each beside the data: IHDR at 8 with 13 data bytes puts
    // the next chunk at 33.
    at += 12 + static_cast<size_t>(length);
  }
  return h;
}

// libpng's words for a file that ends too soon, in the tool's.
std::string Reason(const char* message) {
  std::string m = message;
  if (m == "Read Error" || m.find("beyond end of data") != std::string::npos ||
      m.find("Not enough image data") != std::string::npos ||
      m.find("Unexpected end") != std::string::npos)
    return "the PNG file is cut short";
  return "the PNG file is damaged (" + m + ")";
}
}  // namespace

std::optional<RgbaImage> ReadPngBytes(const std::vector<uint8_t>& bytes, std::string& error) {
  if (bytes.size() < 8 || std::memcmp(bytes.data(), kPngSignature, 8) != 0) {
    error = bytes.empty() ? "the file is empty" : "not a PNG file";
    return std::nullopt;
  }
  PngHeader header = ReadPngHeader(bytes);
  if (!header.whole) {
    error = "the PNG file is cut short";
    return std::nullopt;
  }
  // Multiplied in 64 bits: 65536x65536 would come to 0 in 32 and pass.
  if (uint64_t{header.width} * header.height > kMaxPicturePixels) {
    error = "the PNG picture claims " + std::to_string(header.width) + "x" +
            std::to_string(header.height) + " pixels, more than the tool takes (" +
            std::to_string(kMaxPicturePixels) + ", 8192x8192's worth)";
    return std::nullopt;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    error = Reason(image.message);
    return std::nullopt;
  }
  // libpng takes a 16-bit file without a word on its gamma for linear light and would brighten
  // it on the way to 8 bits; its values are read as they are and scaled instead.
  bool asStored = header.depth == 16 && !header.saysGamma;
  // The format has to be set before PNG_IMAGE_SIZE is used, since the buffer size follows from it:
  // two bytes a component in the linear form, one in the other.
  image.format = asStored ? PNG_FORMAT_LINEAR_RGB_ALPHA : PNG_FORMAT_RGBA;
  RgbaImage out;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  std::vector<uint16_t> wide;
  if (asStored)
    wide.resize(PNG_IMAGE_SIZE(image) / 2);
  else
    out.rgba.resize(PNG_IMAGE_SIZE(image));
  void* into = asStored ? static_cast<void*>(wide.data()) : static_cast<void*>(out.rgba.data());
  if (!png_image_finish_read(&image, nullptr, into, 0, nullptr)) {
    error = Reason(image.message);
    png_image_free(&image);
    return std::nullopt;
  }
  if (asStored) {
    // The linear form comes with its colours multiplied by alpha: divided out again here.
    out.rgba.resize(wide.size());
    for (size_t i = 0; i + 3 < wide.size(); i += 4) {
      uint32_t a = wide[i + 3];
      for (size_t k = 0; k < 3; ++k) {
        // Half of alpha is added to round to nearest, and alpha 0 gives black instead of a
        // division by zero. A stored 16384 under alpha 32768 becomes 32768, then 128 in 8 bits.
        // The largest sum, 65535 * 65535 + 32767, still fits 32 bits.
        uint32_t v = a ? std::min<uint32_t>(65535, (wide[i + k] * 65535u + a / 2) / a) : 0;
        out.rgba[i + k] = static_cast<uint8_t>((v * 255 + 32767) / 65535);
      }
      out.rgba[i + 3] = static_cast<uint8_t>((a * 255 + 32767) / 65535);
    }
  }
  return out;
}

std::optional<RgbaImage> ReadPng(const std::string& path, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(path, bytes)) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  auto img = ReadPngBytes(bytes, error);
  if (!img) error = path + ": " + error;
  return img;
}

bool WritePng(const std::string& path, const IndexedPicture& pic, std::string& error) {
  std::vector<uint8_t> rgb(static_cast<size_t>(pic.width) * pic.height * 3);
  for (size_t i = 0; i < pic.pixels.size(); ++i) {
    // An index past the palette is drawn black, so the lookup stays inside `colours`.
    Rgb c = pic.pixels[i] < pic.colours.size() ? pic.colours[pic.pixels[i]] : Rgb{0, 0, 0};
    for (int k = 0; k < 3; ++k) rgb[i * 3 + k] = c[k];
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(pic.width);
  image.height = static_cast<png_uint_32>(pic.height);
  image.format = PNG_FORMAT_RGB;
  if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr)) {
    error = path + ": " + image.message;
    return false;
  }
  return true;
}

std::vector<uint8_t> EncodeReference(const IndexedPicture& pic) {
  std::vector<uint8_t> out = {'V', 'P', 'I', 'X'};
  // Low byte first, 16 bits only: 256 colours are written as 00 01.
  auto word = [&](size_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  word(static_cast<size_t>(pic.width));
  word(static_cast<size_t>(pic.height));
  word(pic.colours.size());
  for (const Rgb& c : pic.colours) out.insert(out.end(), c.begin(), c.end());
  out.insert(out.end(), pic.pixels.begin(), pic.pixels.end());
  return out;
}

// Accepts only an exact length, neither short nor with bytes left over: a 2x2 picture of 3 colours
// takes 10 + 9 + 4 = 23 bytes. The indexes are copied without being compared with the colour
// count.
std::optional<IndexedPicture> DecodeReference(const std::vector<uint8_t>& b) {
  if (b.size() < 10 || b[0] != 'V' || b[1] != 'P' || b[2] != 'I' || b[3] != 'X')
    return std::nullopt;
  auto word = [&](size_t at) { return static_cast<int>(b[at] | b[at + 1] << 8); };
  IndexedPicture pic;
  pic.width = word(4);
  pic.height = word(6);
  int colours = word(8);
  size_t need = 10 + static_cast<size_t>(colours) * 3 + static_cast<size_t>(pic.width) * pic.height;
  if (colours < 1 || colours > 256 || b.size() != need) return std::nullopt;
  for (int i = 0; i < colours; ++i)
    pic.colours.push_back({b[10 + i * 3], b[11 + i * 3], b[12 + i * 3]});
  pic.pixels.assign(b.begin() + 10 + colours * 3, b.end());
  return pic;
}

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace tools
