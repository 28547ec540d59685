#pragma once
// Untyped files as the run-time library's Reset, Rewrite, BlockRead, BlockWrite, Seek, FileSize,
// Eof and Close work them: each takes a DOS handle, and a DOS error is a run-time error at the
// place in this file that met it.
#include <cstdint>

// Opened for reading and writing even when only read: a read-only file fails here, as with
// FileMode 2.
uint16_t ResetFile(const char* name);
uint16_t RewriteFile(const char* name);
void CloseFile(uint16_t handle);
// Up to `count` bytes; fewer at the end of the file.
uint16_t BlockRead(uint16_t handle, void* into, uint16_t count);
// The bytes written; a short write (a full disk) is no error.
uint16_t BlockWrite(uint16_t handle, const void* from, uint16_t count);
void SeekFile(uint16_t handle, uint32_t position);
// The file's size, the position left where it was.
uint32_t FileSize(uint16_t handle);
bool AtEndOfFile(uint16_t handle);
