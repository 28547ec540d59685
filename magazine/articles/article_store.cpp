#include "magazine/articles/article_store.h"

#include "magazine/articles/dos_text_file.h"
#include "magazine/screen/console.h"
#include "magazine/screen/delays.h"
#include "runtime/run_error.h"

std::array<std::string, kLineBufferLines> LineBuffer;

namespace {

constexpr const char* kWorkingFileName = "~TEMP.DA~";
constexpr size_t kMarkerLength = 255;  // the part of a line that takes part in the search
constexpr size_t kCountTokenLength = 32;

[[noreturn]] void StopWorkingFileMissing() {
  SetBackground(0);
  SetForeground(12);
  WriteText("D");
  SetForeground(4);
  WriteText("ata not found");
  SetForeground(8);
  WriteText(": ");
  SetForeground(12);
  WriteText(kWorkingFileName);
  SetForeground(7);
  Halt(0);
}

[[noreturn]] void StopSegmentMissing() {
  SetBackground(0);
  ClearScreen();
  SetForeground(12);
  WriteText("Data Segment not found!");
  DelayMs(3000);
  SetTextMode(3);
  Halt(0);
}

// A signed 16-bit decimal number, as a text file's number reader takes it; anything else,
// including a value out of range, is not a number.
bool ParseCount(const std::string& token, int16_t& value) {
  size_t at = 0;
  bool negative = false;
  if (at < token.size() && (token[at] == '+' || token[at] == '-')) negative = token[at++] == '-';
  if (at == token.size()) return false;
  int32_t n = 0;
  for (; at < token.size(); ++at) {
    if (token[at] < '0' || token[at] > '9') return false;
    n = n * 10 + (token[at] - '0');
    if (n > 32768) return false;
  }
  if (negative) n = -n;
  if (n > 32767) return false;
  value = static_cast<int16_t>(n);
  return true;
}

}  // namespace

void BlankLineBuffer() {
  for (auto& line : LineBuffer) line = " ";
}

int16_t LoadDataSegment(const std::string& segmentName) {
  DosTextFile file;
  if (file.open(kWorkingFileName) != 0) StopWorkingFileMissing();

  const std::string wanted = segmentName.substr(0, kMarkerLength);
  for (;;) {
    std::string line = file.readLine(kMarkerLength);
    // The end test comes first: a marker on the file's last line is not found.
    if (file.atEnd()) StopSegmentMissing();
    if (line == wanted) break;
  }

  int16_t count = 0;
  std::string token = file.readToken(kCountTokenLength);
  if (!token.empty() && !ParseCount(token, count)) RaiseRunError(kInvalidNumericFormat, VELK_HERE);
  file.skipLine();

  for (int i = 1; i <= count; ++i) {
    std::string line = file.readLine(kArticleLineLength);
    if (i <= kLineBufferLines) LineBuffer[static_cast<size_t>(i - 1)] = std::move(line);
  }
  file.close();
  return count > kLineBufferLines ? kLineBufferLines : count;
}

void ResetArticleStore() {
  for (auto& line : LineBuffer) line.clear();
}
