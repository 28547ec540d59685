#include "magazine/shell/foreign_files.h"

#include <string>
#include <string_view>

#include "magazine/issue/current_issue.h"
#include "magazine/issue/issue_settings.h"
#include "magazine/screen/console.h"
#include "magazine/shell/scrambler.h"
#include "magazine/shell/startup_checks.h"
#include "runtime/dos_file_calls.h"
#include "runtime/run_error.h"

namespace {
constexpr uint16_t kBlockSize = 8'192;
constexpr uint8_t kFileSearch = runtime::attr::kAny & ~runtime::attr::kDirectory;
// A folder of one of these names is in the way as much as a file is.
constexpr uint8_t kNameSearch = runtime::attr::kAny;

uint8_t DataBlock[kBlockSize];
uint8_t PlainBlock[kBlockSize];
uint8_t FileBlock[kBlockSize];

uint32_t Crc32(const uint8_t* data, uint32_t size, uint32_t crc) {
  crc = ~crc;
  for (uint32_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = crc & 1 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  return ~crc;
}

// A file that is there, opened for reading; 0 when it cannot be opened.
uint16_t OpenExisting(const char* name) {
  uint16_t handle = 0;
  return runtime::OpenFile(name, runtime::Access::Read, handle) == 0 ? handle : 0;
}

bool SameAsMember(int member, uint32_t size) {
  const formats::MemberFingerprint& m = CurrentIssue().members[member];
  if (size != m.size) return false;
  uint16_t handle = OpenExisting(m.name.c_str());
  if (!handle) return false;
  uint32_t crc = 0;
  uint16_t got = 0;
  do {
    if (runtime::ReadFile(handle, FileBlock, kBlockSize, got) != 0) break;
    crc = Crc32(FileBlock, got, crc);
  } while (got != 0);
  (void)runtime::CloseFile(handle);
  return crc == m.crc;
}

// Compares `count` bytes of `plain` with the next bytes of an open file; a closed one (0) is
// never the same.
bool SameBytes(uint16_t handle, const uint8_t* plain, uint16_t count) {
  if (!handle) return false;
  uint16_t got = 0;
  if (runtime::ReadFile(handle, FileBlock, count, got) != 0 || got != count) return false;
  for (uint16_t i = 0; i < count; ++i)
    if (FileBlock[i] != plain[i]) return false;
  return true;
}

// Deciphers the data file without writing anything and compares the working file and the
// unpacker with what the deciphering and the copy would make of it.
void CompareWithDataFile(bool testWorkingFile, bool testUnpacker, bool& workingSame,
                         bool& unpackerSame) {
  // A data file that cannot be read is the deciphering's to report, before it writes anything.
  workingSame = unpackerSame = true;
  runtime::FoundFile data, working, unpacker;
  if (runtime::FindFirstFile(DataFileName(), kFileSearch, data) != 0) return;
  uint16_t dataHandle = OpenExisting(DataFileName());
  if (!dataHandle) return;
  uint32_t tail = data.size >= kUnpackerBytes ? data.size - kUnpackerBytes : data.size;
  uint16_t workingHandle = 0, unpackerHandle = 0;
  if (testWorkingFile && runtime::FindFirstFile("~TEMP.DA~", kFileSearch, working) == 0 &&
      working.size == data.size)
    workingHandle = OpenExisting("~TEMP.DA~");
  if (testUnpacker && runtime::FindFirstFile("velkdata.exe", kFileSearch, unpacker) == 0 &&
      unpacker.size == data.size - tail)
    unpackerHandle = OpenExisting("velkdata.exe");
  workingSame = workingHandle != 0;
  unpackerSame = unpackerHandle != 0;
  uint32_t at = 0;
  uint16_t got = 0;
  while ((workingSame || unpackerSame) &&
         runtime::ReadFile(dataHandle, DataBlock, kBlockSize, got) == 0 && got != 0) {
    DecodeBlock(ScrambleKey(), static_cast<int16_t>(got), DataBlock, PlainBlock);
    workingSame = workingSame && SameBytes(workingHandle, PlainBlock, got);
    if (at + got > tail) {
      uint32_t skip = at < tail ? tail - at : 0;
      unpackerSame = unpackerSame && SameBytes(unpackerHandle, PlainBlock + skip,
                                               static_cast<uint16_t>(got - skip));
    }
    at += got;
  }
  for (uint16_t handle : {dataHandle, workingHandle, unpackerHandle})
    if (handle) (void)runtime::CloseFile(handle);
}

[[noreturn]] void EndWithMessage(const std::string& name) {
  SetBackground(0);
  SetForeground(15);
  WriteText(name);
  SetForeground(7);
  WriteText(" is in the way: it is not one of this issue's files.");
  WriteLine();
  WriteText("Move it out of this folder, or rename it, and start the magazine again.");
  WriteLine();
  WriteLine();
  Halt(1);
}
}  // namespace

void RefuseForeignFiles() {
  runtime::FoundFile found;
  const int members = static_cast<int>(CurrentIssue().members.size());
  for (int i = 0; i < members; ++i)
    if (runtime::FindFirstFile(CurrentIssue().members[i].name.c_str(), kNameSearch, found) == 0 &&
        !SameAsMember(i, found.size))
      EndWithMessage(found.name);
  runtime::FoundFile working, unpacker;
  bool hasWorking = runtime::FindFirstFile("~TEMP.DA~", kNameSearch, working) == 0;
  bool hasUnpacker = runtime::FindFirstFile("velkdata.exe", kNameSearch, unpacker) == 0;
  if (!hasWorking && !hasUnpacker) return;
  bool workingSame = false, unpackerSame = false;
  CompareWithDataFile(hasWorking, hasUnpacker, workingSame, unpackerSame);
  if (hasWorking && !workingSame) EndWithMessage(working.name);
  if (hasUnpacker && !unpackerSame) EndWithMessage(unpacker.name);
}
