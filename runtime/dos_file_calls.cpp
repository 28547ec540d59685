/*
 * Passes file calls on to the bound machine's DOS and hands its error codes back unchanged. Calls
 * that take a name first cut it to the form DOS receives, while calls on a handle pass it as
 * given. Other results come back through reference parameters.
 */
#include "runtime/dos_file_calls.h"

#include "runtime/inside/bound_machine.h"

namespace runtime {
namespace {
constexpr size_t kMaxName = 79;

pc::DosFiles& Dos() {
  return Pc().dos;
}
}  // namespace

std::string DosName(const std::string& name) {
  std::string s = name.substr(0, kMaxName);
  // The length is cut before the zero is looked for. With no zero, find gives npos and substr
  // keeps the whole string, so an 85-character name keeps its first 79.
  return s.substr(0, s.find('\0'));
}

uint16_t CreateFile(const std::string& name, uint8_t attributes, uint16_t& handle) {
  return Dos().create(DosName(name), attributes, handle);
}
uint16_t OpenFile(const std::string& name, Access access, uint16_t& handle) {
  return Dos().open(DosName(name), access, handle);
}
uint16_t CloseFile(uint16_t handle) {
  return Dos().close(handle);
}
uint16_t ReadFile(uint16_t handle, void* into, uint16_t count, uint16_t& got) {
  return Dos().read(handle, into, count, got);
}
uint16_t WriteFile(uint16_t handle, const void* from, uint16_t count, uint16_t& written) {
  return Dos().write(handle, from, count, written);
}
uint16_t DeleteFile(const std::string& name) {
  return Dos().remove(DosName(name));
}
uint16_t SeekFile(uint16_t handle, int32_t offset, int origin, uint32_t& position) {
  return Dos().seek(handle, offset, origin, position);
}
uint16_t SetFileAttributes(const std::string& name, uint8_t attributes) {
  return Dos().setAttributes(DosName(name), attributes);
}
uint16_t ForceDuplicateHandle(uint16_t handle, uint16_t target) {
  return Dos().forceDuplicate(handle, target);
}
uint16_t FindFirstFile(const std::string& name) {
  return Dos().findFirst(DosName(name));
}
uint16_t FindFirstFile(const std::string& name, uint8_t search, FoundFile& found) {
  // DOS gets the addresses of the caller's own fields to fill.
  return Dos().findFirst(DosName(name), &found.size, search, &found.name);
}
void CloseAllFiles() {
  Dos().closeAll();
}

}  // namespace runtime
