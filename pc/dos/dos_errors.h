#pragma once
// DOS error codes as INT 21h returns them (and the I/O fault codes the run-time library uses).
#include <cstdint>

namespace pc::dos {
inline constexpr uint16_t kOk = 0;
inline constexpr uint16_t kFileNotFound = 2;
inline constexpr uint16_t kPathNotFound = 3;
inline constexpr uint16_t kTooManyOpenFiles = 4;
inline constexpr uint16_t kAccessDenied = 5;
inline constexpr uint16_t kInvalidHandle = 6;
inline constexpr uint16_t kInsufficientMemory = 8;
inline constexpr uint16_t kInvalidAccessCode = 12;
inline constexpr uint16_t kNoMoreFiles = 18;
inline constexpr uint16_t kReadFault = 100;
inline constexpr uint16_t kWriteFault = 101;
inline constexpr uint16_t kWriteProtected = 150;
}  // namespace pc::dos
