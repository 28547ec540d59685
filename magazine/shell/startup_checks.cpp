/*
 * Takes the program through its start-up screen in an order where each step feeds the next.
 * RunStartupChecks has the data file deciphered into ~TEMP.DA~, CopyUnpacker cuts velkdata.exe
 * from the end of that file, the program so made is run with its output sent to NUL, and
 * TestCompanionSizes then compares seven files with the sizes held by the current issue. The size
 * tests only report: a wrong size is shown as corrupted and the start goes on.
 */
#include "magazine/shell/startup_checks.h"

#include <string>
#include <string_view>

#include "magazine/issue/current_issue.h"
#include "magazine/issue/issue_settings.h"
#include "magazine/navigation/font_keys.h"
#include "magazine/screen/console.h"
#include "magazine/screen/delays.h"
#include "magazine/shell/file_exists.h"
#include "magazine/shell/foreign_files.h"
#include "magazine/shell/scrambler.h"
#include "runtime/companion.h"
#include "runtime/dos_process.h"
#include "runtime/run_error.h"
#include "runtime/untyped_file.h"

namespace {
constexpr uint16_t kCopyBlock = 2'048;
constexpr int32_t kBlocksPerSpinnerStep = 500;

constexpr std::string_view kTagline = " - text art & more";      // 18 characters
constexpr std::string_view kNotice = " Velk Magazine (c)1996 ";  // 23 characters
static_assert(kTagline.size() == 18 && kNotice.size() == 23);

struct Piece {
  std::string_view text;
  int colour;
};

// Sets both colours on each call, so a piece never inherits the background of the piece before it.
void Write(std::string_view text, int foreground, int background = 0) {
  SetForeground(foreground);
  SetBackground(background);
  WriteText(text);
}

template <size_t N>
void WritePieces(const Piece (&pieces)[N]) {
  for (const Piece& p : pieces) Write(p.text, p.colour);
}

// The five pieces make 5 + 10 + 9 + 18 + 23 = 65 characters, which fits one 80-column line.
void WriteBanner() {
  Write("Velk ", 15, 0);
  Write("Electronic", 15, 1);
  Write("Magazine!", 15, 3);
  Write(kTagline, 7, 0);
  Write(kNotice, 8, 0);
  WriteLine();
}

// The "b" written with the number is the first letter of "bytes"; the pieces after it finish the
// word.
void WriteFreeMemory() {
  Write(" -", 8);
  Write(" " + std::to_string(runtime::HeapFreeBytes()) + " b", 11);
  WritePieces(
      {{"ytes ", 3}, {"o", 11}, {"f ", 3}, {"f", 11}, {"ree", 3}, {" m", 11}, {"emory ", 3}});
  WriteLine();
}

// Copies the working file's tail, the unpacker, into velkdata.exe.
void CopyUnpacker() {
  uint16_t source = ResetFile("~TEMP.DA~");
  uint32_t size = FileSize(source);
  // A working file shorter than the tail reads as empty from here, as a position past its end.
  uint32_t start = size >= kUnpackerBytes ? size - kUnpackerBytes : size;
  SeekFile(source, start);

  WritePieces({{" -", 8},
               {" a", 11},
               {"ssigning ", 3},
               {"v", 11},
               {"elk ", 3},
               {"d", 11},
               {"ata", 3},
               {" & ", 8},
               {"g", 11},
               {"raphics ", 3}});
  uint16_t target = RewriteFile("velkdata.exe");

  // The spinner is placed at the cursor only after the label is written, so it turns right behind
  // the text.
  SpinnerPhase = 1;
  SpinnerColumn = static_cast<int16_t>(CursorColumn());
  SpinnerRow = static_cast<int16_t>(CursorRow());
  int32_t blocks = 0;
  static uint8_t buffer[kCopyBlock];
  uint16_t got = 0, written = 0;
  // Ends on an empty read, which marks the end of the file, or on a write that took fewer bytes
  // than were read.
  do {
    got = BlockRead(source, buffer, kCopyBlock);
    written = BlockWrite(target, buffer, got);
    // The first step comes with block 501; restarting the count at 1 makes the later steps follow
    // every 500 blocks.
    if (++blocks > kBlocksPerSpinnerStep) {
      blocks = 1;
      StepSpinner();
    }
  } while (got != 0 && written == got);
  CloseFile(source);
  CloseFile(target);
  WriteLine();
}

struct SizeTest {
  Piece label[6];
  const char* file;
};

// The order must match that of companionSizes, since the index of a row is also the index of its
// expected size. Labels with fewer than six pieces leave empty ones, which the test skips.
const SizeTest SizeTests[7] = {
    {{{" l", 15}, {"ame ", 7}, {"s", 15}, {"creen ", 7}, {"s", 15}, {"aver ", 7}}, "VELKZINE.EXE"},
    {{{" f", 15}, {"ont ", 7}, {"o", 15}, {"ne ", 7}}, "font1.exe"},
    {{{" f", 15}, {"ont ", 7}, {"t", 15}, {"wo ", 7}}, "font2.exe"},
    {{{" f", 15}, {"ont ", 7}, {"t", 15}, {"hree ", 7}}, "font3.exe"},
    {{{" f", 15}, {"ont ", 7}, {"f", 15}, {"our ", 7}}, "font4.exe"},
    {{{" f", 15}, {"ont ", 7}, {"f", 15}, {"ive ", 7}}, "font5.exe"},
    {{{" f", 15}, {"ont ", 7}, {"s", 15}, {"ix ", 7}}, "font6.exe"},
};

void TestCompanionSizes() {
  bool open = false;
  uint16_t handle = 0;
  for (int i = 0; i < 7; ++i) {
    const SizeTest& test = SizeTests[i];
    Write("   *", 8);
    for (const Piece& p : test.label)
      if (!p.text.empty()) Write(p.text, p.colour);
    if (open) CloseFile(handle);
    open = false;
    handle = ResetFile(test.file);
    open = true;
    uint32_t size = FileSize(handle);
    if (size == ExpectedCompanionSize(i)) {
      WritePieces({{"i", 15}, {"nitialized", 7}, {"  [", 8}});
      Write(std::to_string(size), 8);
      Write(" bytes]", 8);
    } else {
      WritePieces({{"c", 12}, {"orrupted", 4}});
    }
    WriteLine();
    if (i < 6) DelayMs(500);
  }
  CloseFile(handle);
}
}  // namespace

// Gives 0 for an index outside the issue's list, so a file with any content then counts as
// corrupted.
uint32_t ExpectedCompanionSize(int index) {
  const auto& sizes = CurrentIssue().companionSizes;
  return index >= 0 && static_cast<std::size_t>(index) < sizes.size() ? sizes[index] : 0;
}

void RunStartupChecks() {
  WriteLine();
  // The build mode makes the data file, so it needs no older one to replace.
  if (!FileExists(DataFileName()) && !BuildModeRequested()) {
    WritePieces({{DataFileName(), 15}, {" not found!", 7}});
    WriteLine();
    WriteLine();
    // Leaves before the banner is drawn, and with exit code 0 although the file is missing.
    Halt(0);
  }
  WriteBanner();
  WriteFreeMemory();
  RefuseForeignFiles();

  WritePieces({{" -", 8}, {" d", 11}, {"ecompressing ", 3}, {"d", 11}, {"ata ", 3}});
  SetForeground(8);
  // In build mode this call ends the program, so everything below belongs to a normal start.
  PrepareDataFile();
  WriteLine();

  CopyUnpacker();

  // The redirection covers the unpacker alone; it has to be undone before the test results are
  // written.
  RedirectOutput("NUL");
  RunCompanion("/c velkdata.exe -o");
  RestoreOutput();

  TestCompanionSizes();

  // Hiding comes last, after the working file has been copied from and the sizes read; a file that
  // cannot be hidden does not stop the start.
  for (const char* name : {"font*.exe", "velkzine.exe", "intro.gif", "~temp.da~", "memb.gif"})
    (void)HideFile(std::string(name) + '\0');

  WritePieces({{" -", 8}, {" m", 9}, {"agazine ", 1}, {"l", 9}, {"aunching", 1}, {"!", 8}});
  WriteLine();
  CurrentFont = '5';
  DelayMs(500);
}
