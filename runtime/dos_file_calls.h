#pragma once
// DOS file services (INT 21h), one function a service. Names are given as the program holds them
// and become DOS names here, once: at most 79 characters, ending at the first zero. Every function
// answers the DOS error code, 0 on success.
#include <cstdint>
#include <string>

#include "pc/dos/dos_errors.h"
#include "pc/dos/dos_files.h"

namespace runtime {

using Access = pc::Access;
namespace attr = pc::attr;
namespace dos = pc::dos;
inline constexpr uint16_t kStdOut = pc::DosFiles::kStdOut;
// Origins of a seek (AL of 42h).
inline constexpr int kFromStart = 0, kFromCurrent = 1, kFromEnd = 2;

// The name as DOS receives it from a string of the program.
std::string DosName(const std::string& name);

uint16_t CreateFile(const std::string& name, uint8_t attributes, uint16_t& handle);        // 3Ch
uint16_t OpenFile(const std::string& name, Access access, uint16_t& handle);               // 3Dh
uint16_t CloseFile(uint16_t handle);                                                       // 3Eh
uint16_t ReadFile(uint16_t handle, void* into, uint16_t count, uint16_t& got);             // 3Fh
uint16_t WriteFile(uint16_t handle, const void* from, uint16_t count, uint16_t& written);  // 40h
uint16_t DeleteFile(const std::string& name);                                              // 41h
uint16_t SeekFile(uint16_t handle, int32_t offset, int origin, uint32_t& position);        // 42h
uint16_t SetFileAttributes(const std::string& name, uint8_t attributes);                   // 43h
uint16_t ForceDuplicateHandle(uint16_t handle, uint16_t target);                           // 46h
uint16_t FindFirstFile(const std::string& name);                                           // 4Eh
// The same with the attributes to search for, and the entry found as the DTA gives it.
struct FoundFile {
  std::string name;
  uint32_t size = 0;
};
uint16_t FindFirstFile(const std::string& name, uint8_t search, FoundFile& found);
// Every handle above the standard five, as DOS does when a program ends.
void CloseAllFiles();

}  // namespace runtime
