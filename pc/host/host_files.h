#pragma once
// The host side of the DOS file layer: the one place that calls the operating system's file API.
// Names here are host names inside one folder; the DOS layer has already checked them.
#include <cstdint>
#include <optional>
#include <string>

namespace pc::host {

// The directory entry whose name equals `name` without regard to case, if any.
std::optional<std::string> findEntry(const std::string& dir, const std::string& name);
bool isDirectory(const std::string& dir);

struct Stat {
  bool exists = false;
  bool isFile = false;
  bool isDirectory = false;
  bool isSpecial = false;  // a named pipe, a device or a socket: no file DOS could read or write
  bool writable = false;   // any write bit in the mode
  bool linked = false;     // a symbolic link, or a file with other hard links
  uint64_t size = 0;
};
// Follows a symbolic link; one that leads nowhere is a read-only empty file.
Stat stat(const std::string& path);

// The DOS attribute byte kept beside the file, or none: the user.DOSATTRIB extended attribute
// (dos_attributes_xattr.cpp), or a table of the program's own where the file system has no such
// thing (dos_attributes_memory.cpp, the browser).
std::optional<uint8_t> readDosAttributes(const std::string& path);
// Stores it where the file system allows; silently not at all elsewhere.
void writeDosAttributes(const std::string& path, uint8_t attrs);
// The file is gone: its attributes go too.
void forgetDosAttributes(const std::string& path);
// What went wrong, in the host's terms; the DOS layer answers it as a DOS error code.
enum class Fault : uint8_t {
  None,
  NotFound,
  NotDirectory,
  TooManyOpen,
  Denied,
  BadHandle,
  ReadFailed,
  WriteFailed,
  ReadOnlyMedium,
};

// Read-only is the file's write bits: off for read-only, owner write on otherwise.
Fault setWritable(const std::string& path, bool writable);

// File descriptors. A full disk is no fault: the write is short, as on DOS. Opening for writing
// refuses a linked name (Denied); opening anything but a regular file is refused (Denied) and
// never waits (a named pipe with no writer).
Fault openFile(const std::string& path, bool read, bool write, bool create, int& fd);
Fault readFile(int fd, void* buf, uint32_t count, uint32_t& got);
Fault writeFile(int fd, const void* buf, uint32_t count, uint32_t& written);
Fault seekFile(int fd, int64_t offset, int origin, uint32_t& position);
Fault truncateFile(int fd, uint32_t size);
Fault closeFile(int fd);
Fault removeFile(const std::string& path);

}  // namespace pc::host
