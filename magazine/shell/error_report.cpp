/*
 * Prints one line for a run-time error while the program ends. InstallErrorReporter puts the
 * reporter in ExitProc and keeps the earlier hook; when the reporter runs, it builds its line from
 * ExitCode and ErrorAddr, then puts the earlier hook back.
 */
#include "magazine/shell/error_report.h"

#include "magazine/screen/console.h"
#include "runtime/run_error.h"

void (*SavedExitHook)() = nullptr;

namespace {
struct Message {
  int code;
  const char* text;
};
// Searched from the top by code, so gaps in the numbers are fine. Each text ends with a space,
// which becomes the end of the printed line.
constexpr Message kMessages[] = {
    {2, "File not found "},
    {3, "Path not found "},
    {4, "Too many open files "},
    {5, "File access denied "},
    {6, "Invalid file handle "},
    {8, "Insufficient memory "},
    {12, "Invalid file access code "},
    {15, "Invalid drive number "},
    {16, "Cannot remove current directory "},
    {17, "Cannot rename across drives "},
    {100, "Disk read error "},
    {101, "Disk write error "},
    {102, "File not assigned "},
    {103, "File not open "},
    {104, "File not open for input "},
    {105, "File not open for output "},
    {106, "Invalid numeric format "},
    {150, "Disk is write-protected "},
    {151, "Unknown unit "},
    {152, "Drive not ready "},
    {153, "Unknown command "},
    {154, "CRC error in data "},
    {155, "Bad drive request structure length "},
    {156, "Disk seek error "},
    {157, "Unknown media type "},
    {158, "Sector not found "},
    {159, "Printer out of paper "},
    {160, "Device write fault "},
    {161, "Device read fault "},
    {162, "Hardware failure "},
    {200, "Division by zero "},
    {201, "Range check error "},
    {202, "Stack overflow error "},
    {203, "Heap overflow error "},
    {204, "Invalid pointer operation "},
    {205, "Floating-point overflow "},
    {206, "Floating-point underflow "},
    {207, "Invalid floating-point operation "},
    {208, "Overlay manager not installed "},
    {209, "Overlay file read error "},
    {210, "Object not initialized "},
    {211, "Call to abstract method "},
    {212, "Stream register error "},
    {213, "Collection index out of range "},
    {214, "Collection overflow error "},
};
constexpr char kHexDigits[] = "0123456789ABCDEF";

// Writes the low eight bits as two digits, high half first: 0x2B becomes "2B".
void AppendHexByte(std::string& s, uint16_t v) {
  s += kHexDigits[(v >> 4) & 15];
  s += kHexDigits[v & 15];
}
}  // namespace

const char* RunTimeErrorMessage(int code) {
  for (const auto& m : kMessages)
    if (m.code == code) return m.text;
  return "";
}

// Code 200 with segment 0x12 and offset 0x34 gives "Error:200 Segment:12 Offset:34 Division by
// zero ". A code without a message ends after the offset and its space.
std::string RunTimeErrorLine(int code, uint16_t segment, uint16_t offset) {
  std::string line = "Error:" + std::to_string(code) + " Segment:";
  AppendHexByte(line, segment);
  line += " Offset:";
  AppendHexByte(line, offset);
  line += ' ';
  line += RunTimeErrorMessage(code);
  return line;
}

namespace {
void ReportRunTimeError() {
  // An address of 0:0 means there is no error to report, so a plain Halt prints nothing and keeps
  // its exit code.
  if (ErrorAddr.segment != 0 || ErrorAddr.offset != 0) {
    WriteLine(RunTimeErrorLine(ExitCode, ErrorAddr.segment, ErrorAddr.offset));
    ErrorAddr = {};
    // Set only after the line is built, which still needs the error number.
    ExitCode = 1;
  }
  ExitProc = SavedExitHook;
}
}  // namespace

void InstallErrorReporter() {
  // Must run once per start: a second call would save the reporter as its own earlier hook and
  // lose the real one.
  SavedExitHook = ExitProc;
  ExitProc = ReportRunTimeError;
}
