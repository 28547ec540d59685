/*
 * Wraps the DOS file calls so that a nonzero result becomes a run-time error at the line that made
 * the call, and callers get plain values back. Size and end of file are found by moving the file
 * position and putting it back.
 */
#include "runtime/untyped_file.h"

#include "runtime/dos_file_calls.h"
#include "runtime/run_error.h"

namespace {
struct Extent {
  uint32_t position;
  uint32_t size;
};

Extent FileExtent(uint16_t handle) {
  Extent e{};
  uint32_t back = 0;
  CheckIo(runtime::SeekFile(handle, 0, runtime::kFromCurrent, e.position), VELK_HERE);
  CheckIo(runtime::SeekFile(handle, 0, runtime::kFromEnd, e.size), VELK_HERE);
  // Without this seek the file would stay at its end and the caller's next read or write would
  // start there.
  CheckIo(runtime::SeekFile(handle, static_cast<int32_t>(e.position), runtime::kFromStart, back),
          VELK_HERE);
  return e;
}
}  // namespace

uint16_t ResetFile(const char* name) {
  uint16_t handle = 0;
  CheckIo(runtime::OpenFile(name, runtime::Access::ReadWrite, handle), VELK_HERE);
  return handle;
}

uint16_t RewriteFile(const char* name) {
  uint16_t handle = 0;
  CheckIo(runtime::CreateFile(name, runtime::attr::kNormal, handle), VELK_HERE);
  return handle;
}

void CloseFile(uint16_t handle) {
  CheckIo(runtime::CloseFile(handle), VELK_HERE);
}

uint16_t BlockRead(uint16_t handle, void* into, uint16_t count) {
  uint16_t got = 0;
  // A short count with result 0 raises nothing, so the caller must compare the count.
  CheckIo(runtime::ReadFile(handle, into, count, got), VELK_HERE);
  return got;
}

uint16_t BlockWrite(uint16_t handle, const void* from, uint16_t count) {
  uint16_t written = 0;
  CheckIo(runtime::WriteFile(handle, from, count, written), VELK_HERE);
  return written;
}

void SeekFile(uint16_t handle, uint32_t position) {
  uint32_t at = 0;
  CheckIo(runtime::SeekFile(handle, static_cast<int32_t>(position), runtime::kFromStart, at),
          VELK_HERE);
}

uint32_t FileSize(uint16_t handle) {
  return FileExtent(handle).size;
}

bool AtEndOfFile(uint16_t handle) {
  Extent e = FileExtent(handle);
  // An empty file is at its end at once (0 >= 0), and so is a position beyond the size.
  return e.position >= e.size;
}
