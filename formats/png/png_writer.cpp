/*
 * Writes a block of 8-bit RGB pixels to a PNG file through libpng, and turns a failure at any
 * stage, from opening to closing, into false and an error that names the path.
 */
#include "formats/png/png_writer.h"

#include <png.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "formats/png/unwritten_file.h"

namespace png_file {

bool WriteRgb(const std::string& path, int width, int height, const uint8_t* rgb,
              std::string& error) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    error = path + ": cannot be written: " + std::strerror(errno);
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng gives up the same way for a write that fails (a full disk) as for itself.
  errno = 0;
  // libpng reports a fault by jumping back here, so everything after this block runs under it. The
  // null tests come first because the jump buffer lives inside the write struct.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    // Saved at once, as the cleanup calls may change errno.
    int why = errno;
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    if (why) {
      error = Unwritten(path, why);
    } else {
      RemoveBegun(path);
      error = path + ": PNG encoding failed";
    }
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Rows are packed top to bottom, width * 3 bytes each, without padding.
  for (int y = 0; y < height; ++y)
    png_write_row(png, rgb + static_cast<size_t>(y) * static_cast<size_t>(width) * 3);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may reach the disk only now, so a full disk can first show here or at the
  // close.
  if (std::fflush(f) != 0 || std::ferror(f)) {
    int why = errno;
    std::fclose(f);
    error = Unwritten(path, why);
    return false;
  }
  if (std::fclose(f) != 0) {
    error = Unwritten(path, errno);
    return false;
  }
  return true;
}

}  // namespace png_file
