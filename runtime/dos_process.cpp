/*
 * Forwards memory, environment and exec calls to the bound machine. Heap positions are linear byte
 * addresses while block sizes count 16-byte paragraphs, so a caller must convert between them.
 */
#include "runtime/dos_process.h"

#include "runtime/inside/bound_machine.h"

namespace runtime {

uint16_t ProgramSegment() {
  return Pc().memory.psp();
}
uint32_t HeapTop() {
  return Pc().memory.heapTop();
}
uint32_t HeapEnd() {
  return Pc().memory.heapEnd();
}
uint32_t HeapFreeBytes() {
  return Pc().memory.heapFreeBytes();
}
bool GetMem(uint32_t bytes, uint32_t& address) {
  return Pc().memory.heapAllocate(bytes, address);
}
void FreeMem(uint32_t address, uint32_t bytes) {
  Pc().memory.heapRelease(address, bytes);
}
uint16_t ResizeBlock(uint16_t segment, uint16_t paragraphs) {
  // Takes the extra result that resize requires; callers here see only the returned code.
  uint16_t largest = 0;
  return Pc().memory.resize(segment, paragraphs, largest);
}
std::string EnvironmentVariable(const std::string& name) {
  return Pc().environment.get(name);
}
uint16_t Exec(const std::string& program, const std::string& commandTail) {
  return Pc().exec(program, commandTail);
}

}  // namespace runtime
