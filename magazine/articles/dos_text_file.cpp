/*
 * Turns a DOS file into lines and tokens. Both readers look at a byte with peek, which refills the
 * buffer once it is used up, and step past it with take. A Ctrl-Z is seen but not taken, so the
 * text stays ended.
 */
#include "magazine/articles/dos_text_file.h"

#include "runtime/dos_file_calls.h"
#include "runtime/run_error.h"
#include "runtime/untyped_file.h"

namespace {
constexpr uint8_t kCarriageReturn = 0x0D;
constexpr uint8_t kLineFeed = 0x0A;
constexpr uint8_t kEndOfText = 0x1A;
}  // namespace

DosTextFile::~DosTextFile() {
  if (open_) (void)runtime::CloseFile(handle_);
}

uint16_t DosTextFile::open(const std::string& name) {
  uint16_t handle = 0;
  uint16_t error = runtime::OpenFile(name, runtime::Access::Read, handle);
  if (error != 0) return error;
  handle_ = handle;
  open_ = true;
  next_ = filled_ = 0;
  return 0;
}

void DosTextFile::close() {
  // Cleared first, so that the destructor does not close the handle again if this close ends in a
  // run-time error.
  open_ = false;
  CloseFile(handle_);
}

int DosTextFile::peek() {
  if (next_ == filled_) {
    if (!open_) return -1;
    uint16_t got = BlockRead(handle_, buffer_, kBufferSize);
    next_ = 0;
    filled_ = got;
    if (got == 0) return -1;
  }
  return buffer_[next_];
}

bool DosTextFile::atEnd() {
  int b = peek();
  return b < 0 || b == kEndOfText;
}

std::string DosTextFile::readLine(size_t keep) {
  std::string line;
  while (!atEnd() && peek() != kCarriageReturn) {
    // Characters past the limit are still taken: with keep 3, "ABCDE" returns "ABC" and the next
    // call starts on the following line.
    if (line.size() < keep) line += static_cast<char>(peek());
    take();
  }
  if (peek() == kCarriageReturn) {
    take();
    if (peek() == kLineFeed) take();
  }
  return line;
}

std::string DosTextFile::readToken(size_t limit) {
  while (!atEnd() && peek() <= ' ') take();
  std::string token;
  while (token.size() < limit && !atEnd() && peek() > ' ') {
    token += static_cast<char>(peek());
    take();
  }
  return token;
}
