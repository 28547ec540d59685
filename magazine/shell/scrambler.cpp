#include "magazine/shell/scrambler.h"

#include <string>

#include "magazine/issue/issue_settings.h"
#include "magazine/screen/console.h"
#include "magazine/shell/lifecycle.h"
#include "magazine/shell/run_error.h"
#include "magazine/shell/upper_case.h"
#include "pc/machine.h"

int16_t SpinnerColumn = 0;
int16_t SpinnerRow = 0;
int16_t SpinnerPhase = 0;

namespace {

constexpr uint16_t BlockSize = 8192;
uint8_t SourceBlock[BlockSize];
uint8_t TargetBlock[BlockSize];

using BlockTransform = void (*)(std::string_view, int16_t, const uint8_t*, uint8_t*);

// The key byte for key index k (from 1); an empty key leaves the bytes alone.
uint8_t KeyByte(std::string_view key, size_t k) {
  return key.empty() ? 0 : static_cast<uint8_t>(key[k - 1]);
}

uint16_t OpenForReading(const char* name) {
  uint16_t handle = 0;
  // Read and write access even though the file is only read: a read-only file fails here.
  CheckIo(Pc().dos.open(name, pc::Access::ReadWrite, handle), VELK_HERE);
  return handle;
}

uint16_t CreateForWriting(const char* name) {
  uint16_t handle = 0;
  CheckIo(Pc().dos.create(name, pc::attr::kNormal, handle), VELK_HERE);
  return handle;
}

void CloseFile(uint16_t handle) {
  CheckIo(Pc().dos.close(handle), VELK_HERE);
}

bool AtEndOfFile(uint16_t handle) {
  auto& dos = Pc().dos;
  uint32_t position = 0, size = 0, back = 0;
  CheckIo(dos.seek(handle, 0, 1, position), VELK_HERE);
  CheckIo(dos.seek(handle, 0, 2, size), VELK_HERE);
  CheckIo(dos.seek(handle, static_cast<int32_t>(position), 0, back), VELK_HERE);
  return position >= size;
}

struct Moved {
  uint32_t read = 0, written = 0;
};

Moved RunBlockLoop(uint16_t source, uint16_t target, BlockTransform transform) {
  auto& dos = Pc().dos;
  Moved moved;
  const std::string_view key = ScrambleKey();
  while (!AtEndOfFile(source)) {
    StepSpinner();
    DelayMs(100);
    uint16_t got = 0;
    CheckIo(dos.read(source, SourceBlock, BlockSize, got), VELK_HERE);
    if (got == 0) break;  // nothing more came although the end was not reached: stop, not spin
    transform(key, static_cast<int16_t>(got), SourceBlock, TargetBlock);
    // A short write (a full disk) is not an error: the target just ends up shorter.
    uint16_t written = 0;
    CheckIo(dos.write(target, TargetBlock, got, written), VELK_HERE);
    moved.read += got;
    moved.written += written;
  }
  return moved;
}

// The organisers learn what the build mode made, on the spinner's line. A short write would
// leave a data file the magazine cannot use, so that one says so and fails.
int ReportBuild(const Moved& moved) {
  SetForeground(15);
  WriteText(" VELK-TWO.DAT");
  SetForeground(7);
  if (moved.written == moved.read) {
    WriteText(" written: " + std::to_string(moved.written) + " bytes");
    SetForeground(8);
    return 0;
  }
  WriteText(" cut short: " + std::to_string(moved.written) + " of " + std::to_string(moved.read) +
            " bytes written (is the disk full?)");
  SetForeground(8);
  return 1;
}

void BuildDataFile() {
  SetForeground(8);
  uint16_t source = OpenForReading("VELKTEMP.DAT");
  uint16_t target = CreateForWriting("VELK-TWO.DAT");
  Moved moved = RunBlockLoop(source, target, EncodeBlock);
  CloseFile(source);
  CloseFile(target);
  int code = ReportBuild(moved);
  WriteLine();
  Halt(code);
}

void DecipherDataFile() {
  uint16_t source = OpenForReading("VELK-TWO.DAT");
  uint16_t target = CreateForWriting("~TEMP.DA~");
  (void)RunBlockLoop(source, target, DecodeBlock);
  CloseFile(target);
  CloseFile(source);
}

}  // namespace

void EncodeBlock(std::string_view key, int16_t count, const uint8_t* source, uint8_t* target) {
  size_t k = 1;
  for (int i = 1; i <= count; ++i) {
    uint8_t b = static_cast<uint8_t>(source[i - 1] + static_cast<uint8_t>(i));
    target[i - 1] = static_cast<uint8_t>(b ^ KeyByte(key, k));
    if (++k > key.size()) k = 1;
  }
}

void DecodeBlock(std::string_view key, int16_t count, const uint8_t* source, uint8_t* target) {
  size_t k = 1;
  for (int i = 1; i <= count; ++i) {
    uint8_t b = static_cast<uint8_t>(source[i - 1] ^ KeyByte(key, k));
    target[i - 1] = static_cast<uint8_t>(b - static_cast<uint8_t>(i));
    if (++k > key.size()) k = 1;
  }
}

void StepSpinner() {
  static constexpr char Characters[4] = {'\xC4', '/', '\xB3', '\\'};
  MoveCursor(SpinnerColumn, SpinnerRow);
  SetForeground(8);
  SetBackground(0);
  int16_t phase = SpinnerPhase >= 1 && SpinnerPhase <= 4 ? SpinnerPhase : 1;
  WriteText(Characters[phase - 1]);
  SpinnerPhase = static_cast<int16_t>(phase == 4 ? 1 : phase + 1);
}

void PrepareDataFile() {
  PrepareDataFileWith(ProgramParameter());
}

bool BuildModeRequested() {
  return UpperCase(ProgramParameter()) == BuildSwitch();
}

void PrepareDataFileWith(const std::string& parameter) {
  SpinnerPhase = 1;
  SpinnerColumn = static_cast<int16_t>(CursorColumn());
  SpinnerRow = static_cast<int16_t>(CursorRow());
  if (UpperCase(parameter) == BuildSwitch())
    BuildDataFile();
  else
    DecipherDataFile();
}

void ResetScramblerState() {
  SpinnerColumn = 0;
  SpinnerRow = 0;
  SpinnerPhase = 0;
}
