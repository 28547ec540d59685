#include "magazine/shell/foreign_files.h"

#include <string>
#include <string_view>

#include "magazine/issue/issue_settings.h"
#include "magazine/screen/console.h"
#include "magazine/shell/run_error.h"
#include "magazine/shell/scrambler.h"
#include "pc/dos/dos_errors.h"
#include "pc/machine.h"

namespace {
constexpr uint32_t UnpackerBytes = 111'675;
constexpr uint16_t BlockSize = 8'192;
constexpr uint8_t FileSearch = pc::attr::kAny & ~pc::attr::kDirectory;

uint8_t DataBlock[BlockSize];
uint8_t PlainBlock[BlockSize];
uint8_t FileBlock[BlockSize];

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
  return Pc().dos.open(name, pc::Access::Read, handle) == 0 ? handle : 0;
}

bool SameAsMember(int member, uint32_t size) {
  if (size != IssueMemberSizes[member]) return false;
  uint16_t handle = OpenExisting(IssueMemberNames[member]);
  if (!handle) return false;
  uint32_t crc = 0;
  uint16_t got = 0;
  do {
    if (Pc().dos.read(handle, FileBlock, BlockSize, got) != 0) break;
    crc = Crc32(FileBlock, got, crc);
  } while (got != 0);
  (void)Pc().dos.close(handle);
  return crc == IssueMemberChecksums[member];
}

// Compares `count` bytes of `plain` with the next bytes of an open file; a closed one (0) is
// never the same.
bool SameBytes(uint16_t handle, const uint8_t* plain, uint16_t count) {
  if (!handle) return false;
  uint16_t got = 0;
  if (Pc().dos.read(handle, FileBlock, count, got) != 0 || got != count) return false;
  for (uint16_t i = 0; i < count; ++i)
    if (FileBlock[i] != plain[i]) return false;
  return true;
}

// Deciphers the data file without writing anything and compares the working file and the
// unpacker with what the deciphering and the copy would make of it.
void CompareWithDataFile(bool testWorkingFile, bool testUnpacker, bool& workingSame,
                         bool& unpackerSame) {
  pc::DosFiles& dos = Pc().dos;
  uint32_t dataSize = 0, workingSize = 0, unpackerSize = 0;
  // A data file that cannot be read is the deciphering's to report, before it writes anything.
  workingSame = unpackerSame = true;
  if (dos.findFirst("VELK-TWO.DAT", &dataSize, FileSearch) != 0) return;
  uint16_t data = OpenExisting("VELK-TWO.DAT");
  if (!data) return;
  uint32_t tail = dataSize >= UnpackerBytes ? dataSize - UnpackerBytes : dataSize;
  uint16_t working = 0, unpacker = 0;
  if (testWorkingFile && dos.findFirst("~TEMP.DA~", &workingSize, FileSearch) == 0 &&
      workingSize == dataSize)
    working = OpenExisting("~TEMP.DA~");
  if (testUnpacker && dos.findFirst("velkdata.exe", &unpackerSize, FileSearch) == 0 &&
      unpackerSize == dataSize - tail)
    unpacker = OpenExisting("velkdata.exe");
  workingSame = working != 0;
  unpackerSame = unpacker != 0;
  uint32_t at = 0;
  uint16_t got = 0;
  while ((workingSame || unpackerSame) && dos.read(data, DataBlock, BlockSize, got) == 0 &&
         got != 0) {
    DecodeBlock(ScrambleKey(), static_cast<int16_t>(got), DataBlock, PlainBlock);
    workingSame = workingSame && SameBytes(working, PlainBlock, got);
    if (at + got > tail) {
      uint32_t skip = at < tail ? tail - at : 0;
      unpackerSame =
          unpackerSame && SameBytes(unpacker, PlainBlock + skip, static_cast<uint16_t>(got - skip));
    }
    at += got;
  }
  for (uint16_t handle : {data, working, unpacker})
    if (handle) (void)dos.close(handle);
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
  pc::DosFiles& dos = Pc().dos;
  std::string found;
  for (int i = 0; i < 9; ++i) {
    uint32_t size = 0;
    if (dos.findFirst(IssueMemberNames[i], &size, FileSearch, &found) == 0 &&
        !SameAsMember(i, size))
      EndWithMessage(found);
  }
  std::string workingName, unpackerName;
  bool working = dos.findFirst("~TEMP.DA~", nullptr, FileSearch, &workingName) == 0;
  bool unpacker = dos.findFirst("velkdata.exe", nullptr, FileSearch, &unpackerName) == 0;
  if (!working && !unpacker) return;
  bool workingSame = false, unpackerSame = false;
  CompareWithDataFile(working, unpacker, workingSame, unpackerSame);
  if (working && !workingSame) EndWithMessage(workingName);
  if (unpacker && !unpackerSame) EndWithMessage(unpackerName);
}
