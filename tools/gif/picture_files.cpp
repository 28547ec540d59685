/*
 * Moves pictures between memory and disk. PNG files go through libpng's simplified interface: read
 * as four bytes a pixel, written after the indexes are turned into RGB. The raw reference is built
 * and parsed purely in memory as a byte vector, which the two byte-file functions can load and
 * store. Failure comes back as an empty optional or false, and only the PNG functions give a
 * reason.
 */
#include "tools/gif/picture_files.h"

#include <png.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace tools {

std::optional<RgbaImage> ReadPng(const std::string& path, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    error = path + ": " + image.message;
    return std::nullopt;
  }
  // The format has to be chosen before the buffer is sized, since PNG_IMAGE_SIZE is worked out
  // from it.
  image.format = PNG_FORMAT_RGBA;
  RgbaImage out;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
    error = path + ": " + image.message;
    png_image_free(&image);
    return std::nullopt;
  }
  return out;
}

bool WritePng(const std::string& path, const IndexedPicture& pic, std::string& error) {
  std::vector<uint8_t> rgb(static_cast<size_t>(pic.width) * pic.height * 3);
  for (size_t i = 0; i < pic.pixels.size(); ++i) {
    // An index beyond the colour table comes out black instead of reading past the table.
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
  // Low byte first: 320 (140h) goes out as 40h, 01h.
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

std::optional<IndexedPicture> DecodeReference(const std::vector<uint8_t>& b) {
  if (b.size() < 10 || b[0] != 'V' || b[1] != 'P' || b[2] != 'I' || b[3] != 'X')
    return std::nullopt;
  auto word = [&](size_t at) { return static_cast<int>(b[at] | b[at + 1] << 8); };
  IndexedPicture pic;
  pic.width = word(4);
  pic.height = word(6);
  int colours = word(8);
  // The size must match exactly: 2 colours and 4 x 3 pixels need 10 + 6 + 12 = 28 bytes. The test
  // comes before the copying, which relies on it to stay within b.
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
  // A stream that failed to open stays failed through the write, so the return value reports that
  // too.
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace tools
