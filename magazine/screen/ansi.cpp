#include "magazine/screen/ansi.h"

#include <algorithm>
#include <cstdint>

#include "magazine/screen/console.h"
#include "runtime/video_bios.h"

AnsiStep AnsiState = AnsiStep::Text;
std::string AnsiParams;
namespace {
// Where ESC [ s put the cursor, for ESC [ u.
struct CursorPlace {
  uint8_t column;
  uint8_t row;
};
CursorPlace SavedCursor = {0, 0};

constexpr char kEsc = 0x1B;
constexpr char kTab = 0x09;
constexpr char kFormFeed = 0x0C;
constexpr size_t kMaxParams = 255;
constexpr int kColumns = runtime::kColumns;
constexpr int kRows = runtime::kRows;

// ANSI colour order (black, red, green, yellow, blue, magenta, cyan, white) as PC colours.
constexpr uint8_t kPcColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

int AtLeastOne(int n) {
  return n < 1 ? 1 : n;
}

void WriteCharacter(char ch) {
  // Writing the screen's last cell must not scroll: the window is widened for this one write.
  if (CursorColumn() == kColumns && CursorRow() == kRows) {
    SetWindowCorner(kColumns + 1, kRows);
    WriteText(ch);
    SetWindowCorner(kColumns, kRows);
  } else {
    WriteText(ch);
  }
}

void Tabulate() {
  // Beyond column 80 the target is outside the window and MoveCursor leaves the cursor.
  MoveCursor((CursorColumn() / 8 + 1) * 8, CursorRow());
}

void ApplyRendition(int code) {
  uint8_t a = TextAttribute();
  if (code == 0) {
    a = 0x07;
  } else if (code == 1) {
    a |= 0x08;
  } else if (code == 5) {
    a |= 0x80;
  } else if (code == 7) {
    a &= static_cast<uint8_t>(~0x08);
    uint8_t fg = a & 0x07, bg = (a >> 4) & 0x07;
    a = static_cast<uint8_t>((a & 0x80) | (fg << 4) | bg);
  } else if (code >= 30 && code <= 37) {
    a = static_cast<uint8_t>((a & ~0x07) | kPcColour[code - 30]);
  } else if (code >= 40 && code <= 47) {
    a = static_cast<uint8_t>((a & ~0x70) | (kPcColour[code - 40] << 4));
  }
  SetTextAttribute(a);
}

void SelectRendition() {
  // No parameter at all counts as a single 0.
  if (AnsiParams.empty()) ApplyRendition(0);
  while (!AnsiParams.empty()) ApplyRendition(PopAnsiParam());
}

void RunSequence(char letter) {
  int column = CursorColumn(), row = CursorRow();
  switch (letter) {
    case 'A':
      MoveCursor(column, std::max(1, row - AtLeastOne(PopAnsiParam())));
      break;
    case 'B':
      MoveCursor(column, std::min(kRows, row + AtLeastOne(PopAnsiParam())));
      break;
    case 'C':
      MoveCursor(std::min(kColumns, column + AtLeastOne(PopAnsiParam())), row);
      break;
    case 'D':
      MoveCursor(std::max(1, column - AtLeastOne(PopAnsiParam())), row);
      break;
    case 'H':
    case 'f': {
      int toRow = std::min(kRows, AtLeastOne(PopAnsiParam()));
      int toColumn = std::min(kColumns, AtLeastOne(PopAnsiParam()));
      MoveCursor(toColumn, toRow);
      break;
    }
    case 'J':
      ClearScreen();
      break;
    case 'K':
      ClearToLineEnd();
      break;
    case 'm':
      SelectRendition();
      break;
    case 's':
      SavedCursor = {static_cast<uint8_t>(column), static_cast<uint8_t>(row)};
      break;
    case 'u':
      MoveCursor(SavedCursor.column, SavedCursor.row);
      break;
    default:
      break;  // not a sequence of ours: dropped
  }
}
}  // namespace

void ResetAnsiState() {
  AnsiState = AnsiStep::Text;
  AnsiParams.clear();
  SavedCursor = {0, 0};
}

void AnsiWriteString(std::string_view text) {
  for (char ch : text) AnsiWriteChar(ch);
}

void AnsiWriteChar(char ch) {
  switch (AnsiState) {
    case AnsiStep::Text:
      if (ch == kEsc)
        AnsiState = AnsiStep::Escape;
      else if (ch == kTab)
        Tabulate();
      else if (ch == kFormFeed)
        ClearScreen();
      else
        WriteCharacter(ch);
      break;
    case AnsiStep::Escape:
      if (ch == '[') {
        AnsiParams.clear();
        AnsiState = AnsiStep::Csi;
      } else {
        AnsiState = AnsiStep::Text;
      }
      break;
    case AnsiStep::Csi:
      if ((ch >= '0' && ch <= '9') || ch == ';') {
        if (AnsiParams.size() < kMaxParams) AnsiParams += ch;
      } else {
        RunSequence(ch);
        AnsiParams.clear();
        AnsiState = AnsiStep::Text;
      }
      break;
  }
}

int16_t PopAnsiParam() {
  // The number runs up to the first character that is not a digit; that character goes with it.
  size_t stop = 0;
  while (stop < AnsiParams.size() && AnsiParams[stop] >= '0' && AnsiParams[stop] <= '9') ++stop;
  // Parameters are 16-bit: a longer number stays at the largest one.
  int32_t value = 0;
  for (size_t i = 0; i < stop; ++i)
    value = std::min<int32_t>(INT16_MAX, value * 10 + (AnsiParams[i] - '0'));
  AnsiParams.erase(0, std::min(AnsiParams.size(), stop + 1));
  return static_cast<int16_t>(value);
}
