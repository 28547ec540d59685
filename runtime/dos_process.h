#pragma once
// DOS services for running a child: the program's memory block, the environment and exec.
#include <cstdint>
#include <string>

namespace runtime {

// The program's own segment, its prefix (62h).
uint16_t ProgramSegment();
// The program's heap in linear addresses: where it is used up to, and where the block ends.
uint32_t HeapTop();
uint32_t HeapEnd();
// Free bytes on the heap, as the run-time library's MemAvail counts them.
uint32_t HeapFreeBytes();
// GetMem and FreeMem: a block of the program's heap; false when the heap has no room for it.
bool GetMem(uint32_t bytes, uint32_t& address);
void FreeMem(uint32_t address, uint32_t bytes);
// Resize memory block (4Ah) to `paragraphs`.
uint16_t ResizeBlock(uint16_t segment, uint16_t paragraphs);
// A variable of the environment, empty when it is not set.
std::string EnvironmentVariable(const std::string& name);
// Load and execute (4Bh): runs `program` with `commandTail` and waits for it to end.
uint16_t Exec(const std::string& program, const std::string& commandTail);

}  // namespace runtime
