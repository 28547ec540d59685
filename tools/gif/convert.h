#pragma once
// Turning any GIF or PNG into the form the magazine reads: one picture of at most 640x480 with
// at most 256 colours in a global table, not interlaced, without extension blocks, covering the
// whole 640x480 screen.
#include <optional>
#include <string>
#include <vector>

#include "tools/gif/indexed_picture.h"

namespace tools {

// Reads the first picture of a GIF file (extension blocks skipped, local table, interlace).
std::optional<IndexedPicture> ReadAnyGif(const std::vector<uint8_t>& bytes,
                                         std::vector<std::string>& notes, std::string& error);
// The same for a file's bytes; `error` does not name the file.
std::optional<IndexedPicture> ConvertPictureBytes(const std::vector<uint8_t>& bytes,
                                                  std::vector<std::string>& notes,
                                                  std::string& error);
// Loads IN (GIF or PNG, told by its first bytes) and fits it to the magazine's screen: 640x480
// with at most 256 colours, scaled and letterboxed as needed; each change is described in `notes`.
std::optional<IndexedPicture> ConvertPictureFile(const std::string& path,
                                                 std::vector<std::string>& notes,
                                                 std::string& error);

}  // namespace tools
