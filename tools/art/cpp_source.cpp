/*
 * Writes bytes out as C++ array source and saves text or binary files. CppArraySource only builds
 * the string; both save functions go through Write, which turns a stream failure into an ArtError.
 */
#include "tools/art/cpp_source.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "tools/art/art_canvas.h"

namespace art {

std::string CppArraySource(const std::vector<uint8_t>& bytes, const std::string& symbol,
                           const std::string& header, const std::string& source) {
  std::string n = std::to_string(bytes.size());
  std::string s = "// Made by velk-art from " + source + ". Change the art, not this file.\n";
  if (!header.empty()) s += "#include \"" + header + "\"\n";
  // A const array at namespace scope is private to its source file in C++. The extern declaration
  // before it makes the symbol visible to others, even when no header is given.
  s += "#include <cstdint>\n\nextern const uint8_t " + symbol + "[" + n + "];\nconst uint8_t " +
       symbol + "[" + n + "] = {";
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Sixteen values a line; the break comes before values 0, 16, 32 and so on.
    s += i % 16 == 0 ? "\n    " : " ";
    s += std::to_string(bytes[i]) + ",";
  }
  s += "\n};\n";
  return s;
}

namespace {
void Write(const std::string& path, const char* data, size_t n) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out.write(data, static_cast<std::streamsize>(n));
  // Catches a failed open as well as a failed write, since the write is skipped when the open
  // fails.
  if (!out) throw ArtError(path + ": cannot be written: " + std::strerror(errno));
}
}  // namespace

void WriteTextFile(const std::string& path, const std::string& text) {
  Write(path, text.data(), text.size());
}
void WriteBinaryFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  Write(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace art
