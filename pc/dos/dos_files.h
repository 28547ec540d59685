#pragma once
// DOS files and handles over one host folder, the virtual PC's current directory. Names are bare
// and resolved without regard to case; DOS semantics throughout (access modes, attributes, the
// error codes of INT 21h). CON and NUL are devices; handle 1 is standard output.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pc {

namespace attr {
inline constexpr uint8_t kNormal = 0, kReadOnly = 1, kHidden = 2, kSystem = 4, kVolume = 8,
                         kDirectory = 0x10, kArchive = 0x20, kAny = 0x3F;
}

enum class Access : uint8_t { Read = 0, Write = 1, ReadWrite = 2 };

class DosFiles {
 public:
  static constexpr int kMaxHandles = 20;  // FILES=20
  static constexpr uint16_t kStdOut = 1;

  explicit DosFiles(std::string directory = ".");
  ~DosFiles();
  DosFiles(const DosFiles&) = delete;
  DosFiles& operator=(const DosFiles&) = delete;

  const std::string& directory() const { return dir_; }
  void setDirectory(std::string directory) { dir_ = std::move(directory); }
  // Where CON output goes (the text screen's teletype); unset means nowhere.
  void setConsoleSink(std::function<void(const uint8_t*, uint32_t)> sink) {
    conSink_ = std::move(sink);
  }

  // The largest file DOS's signed 32-bit positions reach; a larger one is refused at open.
  static constexpr uint64_t kMaxFileBytes = 0x7FFFFFFF;

  // Where the DOS layer says what its error code alone cannot (a file too large for DOS).
  void setNoteSink(std::function<void(const std::string&)> sink) { noteSink_ = std::move(sink); }
  // A line for the host (see setNoteSink); the DOS layer's own and its programs'.
  void note(const std::string& line) {
    if (noteSink_) noteSink_(line);
  }

  // Find first: 0 when found, with its size and its name as the folder spells it; 2 or 18 when
  // not. Hidden, system and directory entries match only when `search` holds their bit.
  uint16_t findFirst(const std::string& name, uint32_t* size = nullptr, uint8_t search = attr::kAny,
                     std::string* found = nullptr);
  uint16_t getAttributes(const std::string& name, uint8_t& attrs);
  uint16_t setAttributes(const std::string& name, uint8_t attrs);
  uint16_t create(const std::string& name, uint8_t attrs, uint16_t& handle);
  uint16_t open(const std::string& name, Access access, uint16_t& handle);
  uint16_t read(uint16_t handle, void* buf, uint16_t count, uint16_t& got);
  uint16_t write(uint16_t handle, const void* buf, uint16_t count, uint16_t& written);
  uint16_t seek(uint16_t handle, int32_t offset, int origin, uint32_t& position);
  uint16_t truncate(uint16_t handle);  // at the current position (a write of 0 bytes)
  uint16_t close(uint16_t handle);
  uint16_t remove(const std::string& name);
  uint16_t forceDuplicate(uint16_t handle, uint16_t target);  // INT 21h AH=46h
  void closeAll();  // every handle above the standard five, as DOS does at a program's end

  // A file whose writing stopped short (a full disk, the size limit) since it was last created:
  // what is in it is not what its writer meant.
  bool cutShort(const std::string& name) const;
  // Some file's writing stopped short: what was made from it is not what it should be either.
  bool anyCutShort() const { return !cutShort_.empty(); }

  // What handle 1 refers to, for tests and tools.
  enum class Device : uint8_t { None, File, Con, Nul };
  Device deviceOf(uint16_t handle) const;
  int openCount() const;

  // The host path of a bare DOS name, or an error (3 for a name with a path or "..").
  uint16_t resolve(const std::string& name, std::string& hostPath, bool mustExist) const;

 private:
  struct Entry;
  uint16_t allocate(uint16_t& handle) const;
  uint16_t openResolved(const std::string& name, bool create, Access access, uint16_t& handle);
  std::string dir_;
  std::function<void(const uint8_t*, uint32_t)> conSink_;
  std::function<void(const std::string&)> noteSink_;
  Entry* handles_[kMaxHandles] = {};
  std::vector<std::string> cutShort_;  // as the folder spells them
};

// Two DOS names alike without regard to case, as DOS compares them.
bool SameDosName(const std::string& a, const std::string& b);

}  // namespace pc
