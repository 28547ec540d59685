#include "magazine/shell/scrambler.h"

#include <string>

#include "magazine/issue/issue_settings.h"
#include "magazine/screen/console.h"
#include "magazine/screen/delays.h"
#include "magazine/shell/program_parameters.h"
#include "magazine/shell/upper_case.h"
#include "runtime/run_error.h"
#include "runtime/untyped_file.h"

int16_t SpinnerColumn = 0;
int16_t SpinnerRow = 0;
int16_t SpinnerPhase = 0;

namespace {

constexpr uint16_t kBlockSize = 8192;
uint8_t SourceBlock[kBlockSize];
uint8_t TargetBlock[kBlockSize];

using BlockTransform = void (*)(std::string_view, int16_t, const uint8_t*, uint8_t*);

// The key byte for key index k (from 1); an empty key leaves the bytes alone.
uint8_t KeyByte(std::string_view key, size_t k) {
  return key.empty() ? 0 : static_cast<uint8_t>(key[k - 1]);
}

struct Moved {
  uint32_t read = 0, written = 0;
};

Moved RunBlockLoop(uint16_t source, uint16_t target, BlockTransform transform) {
  const std::string_view key = ScrambleKey();
  Moved moved;
  while (!AtEndOfFile(source)) {
    StepSpinner();
    DelayMs(100);
    uint16_t got = BlockRead(source, SourceBlock, kBlockSize);
    if (got == 0) break;  // nothing more came although the end was not reached: stop, not spin
    transform(key, static_cast<int16_t>(got), SourceBlock, TargetBlock);
    // A short write (a full disk) is not an error: the target just ends up shorter.
    moved.written += BlockWrite(target, TargetBlock, got);
    moved.read += got;
  }
  return moved;
}

// The organisers learn what the build mode made, on the spinner's line. A short write would
// leave a data file the magazine cannot use, so that one says so and fails.
int ReportBuild(const Moved& moved) {
  SetForeground(15);
  WriteText(std::string(" ") + DataFileName());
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
  uint16_t source = ResetFile("VELKTEMP.DAT");
  uint16_t target = RewriteFile(DataFileName());
  Moved moved = RunBlockLoop(source, target, EncodeBlock);
  CloseFile(source);
  CloseFile(target);
  int code = ReportBuild(moved);
  WriteLine();
  Halt(code);
}

void DecipherDataFile() {
  uint16_t source = ResetFile(DataFileName());
  uint16_t target = RewriteFile("~TEMP.DA~");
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
  static constexpr char kCharacters[4] = {'\xC4', '/', '\xB3', '\\'};
  MoveCursor(SpinnerColumn, SpinnerRow);
  SetForeground(8);
  SetBackground(0);
  int16_t phase = SpinnerPhase >= 1 && SpinnerPhase <= 4 ? SpinnerPhase : 1;
  WriteText(kCharacters[phase - 1]);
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
