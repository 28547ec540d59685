#pragma once
// A WAV file of 16-bit mono samples, written as they come; the sizes go in when it is closed.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace frontends {

class WavWriter {
 public:
  WavWriter() = default;
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  bool open(const std::string& path, int sampleRate);
  void append(const int16_t* samples, std::size_t count);
  // Writes the final sizes; false if anything could not be written.
  bool close();
  // Why the file could not be opened or written, in the system's words; empty when it could.
  std::string reason() const;

 private:
  std::FILE* file_ = nullptr;
  uint64_t samples_ = 0;
  int rate_ = 0;
  bool failed_ = false;
  int error_ = 0;  // errno of the first failure
  void fail(bool failed);
};

}  // namespace frontends
