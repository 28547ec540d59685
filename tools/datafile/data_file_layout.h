#pragma once
// The organisers' plain data file: every article as a data segment (marker line, line count,
// text lines, each line ending in CR LF), then the unpacker program as the file's tail.
#include <cstddef>
#include <string>
#include <vector>

namespace datafile {

// The start-up sequence cuts exactly this many bytes off the end of the working file.
inline constexpr size_t UnpackerSize = 111'675;
// What the article viewer holds: lines of at most 125 characters, at most 500 of them.
inline constexpr size_t MaxLineLength = 125;
inline constexpr size_t MaxLines = 500;
inline constexpr size_t MaxNameLength = 255;

struct Article {
  std::string segmentName;
  std::string source;  // where the text came from, for messages
  std::string text;    // CP437 lines, each ending in CR LF
};

// Checks every article and the unpacker and writes the plain file's bytes into `out`. On a fault
// returns false with one line saying what and where in `error`.
bool AssembleDataFile(const std::vector<Article>& articles, const std::string& unpacker,
                      std::string& out, std::string& error);

}  // namespace datafile
