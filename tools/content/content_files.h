#pragma once
// Whole files in and out, as the organisers' tools read sources and write what they make.
#include <string>

namespace content {
// The bytes of a regular file; false when it is missing, not a file, or cannot be read.
bool ReadFile(const std::string& path, std::string& bytes);
// Writes (or replaces) a file with exactly these bytes; false when it cannot be written whole.
bool WriteFile(const std::string& path, const std::string& bytes);
}  // namespace content
