#pragma once
// C++ source that holds a stored screen as a constant array.
#include <cstdint>
#include <string>
#include <vector>

namespace art {

// Source defining `const uint8_t SYMBOL[N]`; `header`, when given, is included first so the
// definition meets its declaration.
std::string CppArraySource(const std::vector<uint8_t>& bytes, const std::string& symbol,
                           const std::string& header, const std::string& source);
void WriteTextFile(const std::string& path, const std::string& text);
void WriteBinaryFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace art
