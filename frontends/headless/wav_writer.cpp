/*
 * Streams sound samples into a WAV file whose length is known only at the end. Opening writes a
 * header for zero samples, appending adds data behind it, and closing goes back to the start to
 * write the header with the real sizes. A failure sticks: later samples are dropped, and closing
 * reports it.
 */
#include "frontends/headless/wav_writer.h"

#include <cerrno>
#include <cstring>
#include <vector>

namespace frontends {

namespace {

void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

// The 44-byte header of a PCM file holding `samples` mono 16-bit samples.
void Header(uint8_t* h, int rate, uint64_t samples) {
  // Held at 36 below the 32-bit limit because the RIFF size is 36 + data: 1000 samples give 2000
  // and 2036.
  uint32_t data = samples * 2 > 0xFFFFFFFFull - 36 ? 0xFFFFFFFFu - 36 : uint32_t(samples * 2);
  const char* tags = "RIFF....WAVEfmt ";
  for (int i = 0; i < 16; ++i) h[i] = static_cast<uint8_t>(tags[i]);
  Put32(h + 4, 36 + data);
  Put32(h + 16, 16);
  Put16(h + 20, 1);  // PCM
  Put16(h + 22, 1);  // mono
  Put32(h + 24, static_cast<uint32_t>(rate));
  Put32(h + 28, static_cast<uint32_t>(rate) * 2);
  Put16(h + 32, 2);
  Put16(h + 34, 16);
  const char* dataTag = "data";
  for (int i = 0; i < 4; ++i) h[36 + i] = static_cast<uint8_t>(dataTag[i]);
  Put32(h + 40, data);
}

}  // namespace

WavWriter::~WavWriter() {
  if (file_) close();
}

void WavWriter::fail(bool failed) {
  // Only the first failure sets the reason; EIO stands in when the failed call left errno at 0.
  if (failed && !failed_) error_ = errno ? errno : EIO;
  failed_ = failed_ || failed;
}

std::string WavWriter::reason() const {
  return error_ ? std::strerror(error_) : "";
}

bool WavWriter::open(const std::string& path, int sampleRate) {
  errno = 0;
  error_ = 0;
  failed_ = false;
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    fail(true);
    return false;
  }
  samples_ = 0;
  rate_ = sampleRate;
  uint8_t h[44];
  Header(h, sampleRate, 0);
  fail(std::fwrite(h, 1, sizeof h, file_) != sizeof h);
  return !failed_;
}

void WavWriter::append(const int16_t* samples, std::size_t count) {
  if (!file_ || failed_ || count == 0) return;
  std::vector<uint8_t> bytes(count * 2);
  // The cast keeps the sample's bits: -2 is stored as FE FF.
  for (std::size_t i = 0; i < count; ++i) Put16(&bytes[i * 2], static_cast<uint16_t>(samples[i]));
  errno = 0;
  fail(std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size());
  samples_ += count;
}

bool WavWriter::close() {
  if (!file_) return false;
  uint8_t h[44];
  Header(h, rate_, samples_);
  errno = 0;
  // A failed seek stops the chain, so the header is not written at the wrong place.
  fail(std::fseek(file_, 0, SEEK_SET) != 0 || std::fwrite(h, 1, sizeof h, file_) != sizeof h ||
       std::fflush(file_) != 0);
  errno = 0;
  fail(std::fclose(file_) != 0);
  // Keeps the destructor from closing the file a second time.
  file_ = nullptr;
  return !failed_;
}

}  // namespace frontends
