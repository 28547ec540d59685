#pragma once
// A file read as DOS text through a small buffer: CR ends a line (an LF right after it belongs to
// the line end, a lone LF is an ordinary character), and a Ctrl-Z byte ends the text.
#include <cstddef>
#include <cstdint>
#include <string>

class DosTextFile {
 public:
  DosTextFile() = default;
  DosTextFile(const DosTextFile&) = delete;
  DosTextFile& operator=(const DosTextFile&) = delete;
  // A file still open when the reader goes (the program ending on the way) is closed quietly.
  ~DosTextFile();

  // Opens `name` for reading; the DOS code, 0 on success.
  uint16_t open(const std::string& name);
  // Closes the file; a failure is a run-time error.
  void close();

  // No further byte, or the next one is Ctrl-Z.
  bool atEnd();
  // The rest of the current line, of which the first `keep` characters are returned; the line
  // end is taken too. At the end of the text: an empty string.
  std::string readLine(size_t keep);
  // Skips to the start of the next line.
  void skipLine() { (void)readLine(0); }
  // The next token: characters at or below the space are skipped (line ends among them), then up
  // to `limit` characters above the space are taken. Empty when the text ends first.
  std::string readToken(size_t limit);

 private:
  // The next byte without taking it; -1 when the file has no more.
  int peek();
  void take() { ++next_; }

  static constexpr uint16_t kBufferSize = 128;
  uint8_t buffer_[kBufferSize] = {};
  uint16_t next_ = 0;
  uint16_t filled_ = 0;
  uint16_t handle_ = 0;
  bool open_ = false;
};
