#include "tools/art/render.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "pc/machine.h"
#include "pc/raster.h"
#include "tools/art/art_canvas.h"

namespace art {

namespace {
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

void WritePngFile(const pc::Frame& frame, const std::string& path) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) throw ArtError(path + ": cannot be written: " + std::strerror(errno));
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    throw ArtError(path + ": out of memory for the picture");
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw ArtError(path + ": the picture could not be written");
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(frame.width),
               static_cast<png_uint_32>(frame.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < frame.height; ++y)
    png_write_row(png, frame.rgb.data() + static_cast<size_t>(y) * frame.width * 3);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
}
}  // namespace

void WriteArtPng(const std::vector<uint8_t>& cells, const std::string& path) {
  // The virtual display shows 25 rows at a time: taller art is drawn a screen at a time.
  const int rows = static_cast<int>(cells.size() / kRowBytes);
  pc::Machine machine(pc::ClockKind::Virtual, ".");
  machine.video.cursorStart = 14;  // no cursor in the picture
  machine.video.cursorEnd = 0;
  pc::Frame picture;
  pc::Frame screen;
  for (int top = 0; top < std::max(rows, 1); top += kScreenRows) {
    int count = std::min(kScreenRows, rows - top);
    machine.video.clear();
    if (count > 0)
      std::memcpy(machine.video.page(), cells.data() + static_cast<size_t>(top) * kRowBytes,
                  static_cast<size_t>(count) * kRowBytes);
    pc::Rasterize(machine, 0, screen);
    if (picture.rgb.empty()) {
      picture.width = screen.width;
      picture.height = 0;
    }
    int cellHeight = screen.height / kScreenRows;
    size_t bytes = static_cast<size_t>(std::max(count, 1)) * cellHeight * screen.width * 3;
    picture.rgb.insert(picture.rgb.end(), screen.rgb.begin(),
                       screen.rgb.begin() + static_cast<long>(bytes));
    picture.height += std::max(count, 1) * cellHeight;
  }
  WritePngFile(picture, path);
}

}  // namespace art
