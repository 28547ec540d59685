#pragma once
// The PNG writer: an RGB picture into a file, which is gone again when it could not be written
// whole.
#include <cstdint>
#include <string>

namespace png_file {

// `rgb` holds width * height * 3 bytes, rows top to bottom. On failure `error` says why, in the
// system's words where the system refused.
bool WriteRgb(const std::string& path, int width, int height, const uint8_t* rgb,
              std::string& error);

}  // namespace png_file
