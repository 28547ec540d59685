/*
 * Writes text into the video page through an output window and a current attribute, both kept
 * here, while the cursor position stays with the video BIOS. Callers count columns and rows from 1
 * at the window's corner; inside, they count from 0 on the page. Written text goes through
 * PutChar, which handles control characters, wraps at the right edge and scrolls at the bottom.
 */
#include "magazine/screen/console.h"

#include <cstddef>

#include "magazine/screen/key_input.h"
#include "magazine/screen/screen_slots.h"
#include "runtime/video_bios.h"

namespace {

// The console module's state, as a Pascal CRT keeps it: the current attribute, the output
// window (0-based corners).
constexpr uint8_t kStartupAttribute = 0x07;
uint8_t TextAttr = kStartupAttribute;
int WindowLeft = 0, WindowTop = 0, WindowRight = runtime::kColumns - 1,
    WindowBottom = runtime::kRows - 1;
bool Monochrome = false;

// Two bytes a cell: column 2 of row 1 has its character at (80 + 2) * 2 = 164 and its attribute at
// 165.
uint8_t& CharAt(int column, int row) {
  return runtime::TextMemory()[(row * runtime::kColumns + column) * 2];
}
uint8_t& AttrAt(int column, int row) {
  return runtime::TextMemory()[(row * runtime::kColumns + column) * 2 + 1];
}

void ScrollWindowUp() {
  for (int row = WindowTop; row < WindowBottom; ++row)
    for (int col = WindowLeft; col <= WindowRight && col < runtime::kColumns; ++col) {
      CharAt(col, row) = CharAt(col, row + 1);
      AttrAt(col, row) = AttrAt(col, row + 1);
    }
  for (int col = WindowLeft; col <= WindowRight && col < runtime::kColumns; ++col) {
    CharAt(col, WindowBottom) = ' ';
    AttrAt(col, WindowBottom) = TextAttr;
  }
}

void PutChar(uint8_t ch) {
  runtime::CursorPosition c = runtime::GetCursorPosition();
  switch (ch) {
    case 7:
      return;  // the bell
    case 8:
      if (c.column > WindowLeft) --c.column;
      runtime::SetCursorPosition(c);
      return;
    // A line feed keeps the column, so WriteLine sends 13 first to get back to the left edge.
    case 10:
      ++c.row;
      break;
    case 13:
      c.column = WindowLeft;
      runtime::SetCursorPosition(c);
      return;
    default: {
      // A cell past the page (column 81 of the widened window) lands beyond the visible 4000 bytes.
      size_t at = (static_cast<size_t>(c.row) * runtime::kColumns + c.column) * 2;
      if (at + 1 < runtime::kTextMemoryBytes) {
        runtime::TextMemory()[at] = ch;
        runtime::TextMemory()[at + 1] = TextAttr;
      }
      // With the usual window, column 79 becomes 80, beyond 79, and wraps to the next row. With
      // the corner widened to 81, WindowRight is 80, so the same step neither wraps nor scrolls.
      if (++c.column > WindowRight) {
        c.column = WindowLeft;
        ++c.row;
      }
      break;
    }
  }
  if (c.row > WindowBottom) {
    ScrollWindowUp();
    c.row = WindowBottom;
  }
  runtime::SetCursorPosition(c);
}

}  // namespace

uint8_t* TextScreen() {
  return runtime::TextMemory();
}

void ResetConsoleState() {
  TextAttr = kStartupAttribute;
  WindowLeft = WindowTop = 0;
  WindowRight = runtime::kColumns - 1;
  WindowBottom = runtime::kRows - 1;
  Monochrome = false;
  ResetKeyInput();
  StartTextWindowKit();
}

void StartConsole() {
  ResetConsoleState();
  // The attribute under the cursor at start-up becomes the text colour, as a CRT unit does.
  runtime::CursorPosition c = runtime::GetCursorPosition();
  if (c.column < runtime::kColumns && c.row < runtime::kRows) TextAttr = AttrAt(c.column, c.row);
  // Attribute 0 is black on black, and text written with it could not be seen.
  if (TextAttr == 0) TextAttr = kStartupAttribute;
}

// StartConsole sets Monochrome back to false, so this has to run after it for ShowCursor to pick
// the right shape.
void DetectDisplayAdapter() {
  Monochrome = runtime::VideoMode() == 7;
}
void CheckMouse() {}  // no mouse driver is installed on the virtual PC

void SetTextMode(int mode) {
  runtime::SetVideoMode(mode);
  WindowLeft = WindowTop = 0;
  WindowRight = runtime::kColumns - 1;
  WindowBottom = runtime::kRows - 1;
  TextAttr = kStartupAttribute;
  // Comes last because it fills the window with TextAttr and homes the cursor, so both must
  // already be reset.
  ClearScreen();
}

// Unlike SetTextMode, leaves the window and attribute as they were.
void SetBiosVideoMode(int mode) {
  runtime::SetVideoMode(mode);
}

void ClearScreen() {
  for (int row = WindowTop; row <= WindowBottom; ++row)
    for (int col = WindowLeft; col <= WindowRight && col < runtime::kColumns; ++col) {
      CharAt(col, row) = ' ';
      AttrAt(col, row) = TextAttr;
    }
  runtime::SetCursorPosition({WindowLeft, WindowTop});
}

void ClearToLineEnd() {
  runtime::CursorPosition c = runtime::GetCursorPosition();
  for (int col = c.column; col <= WindowRight && col < runtime::kColumns; ++col) {
    CharAt(col, c.row) = ' ';
    AttrAt(col, c.row) = TextAttr;
  }
}

// A target outside the window is ignored, not clamped: the cursor stays put.
void MoveCursor(int column, int row) {
  if (column < 1 || row < 1 || column > WindowRight - WindowLeft + 1 ||
      row > WindowBottom - WindowTop + 1)
    return;
  runtime::SetCursorPosition({WindowLeft + column - 1, WindowTop + row - 1});
}

int CursorColumn() {
  return runtime::GetCursorPosition().column - WindowLeft + 1;
}
int CursorRow() {
  return runtime::GetCursorPosition().row - WindowTop + 1;
}

void SetForeground(int colour) {
  uint8_t c = static_cast<uint8_t>(colour);
  // Colours above 15 blink: 20 gives (20 & 15) | 0x80 = 0x84. The 0x70 mask below drops the old
  // blink bit, so a colour up to 15 ends blinking.
  uint8_t fg = c > 15 ? static_cast<uint8_t>((c & 15) | 0x80) : c;
  TextAttr = static_cast<uint8_t>((TextAttr & 0x70) | fg);
}

void SetBackground(int colour) {
  // Keeps the foreground and the blink bit. Only three bits fit, so 9 gives background 1.
  TextAttr = static_cast<uint8_t>((TextAttr & 0x8F) | ((colour & 7) << 4));
}

uint8_t TextAttribute() {
  return TextAttr;
}
void SetTextAttribute(uint8_t attribute) {
  TextAttr = attribute;
}

void WriteText(std::string_view text) {
  for (char ch : text) PutChar(static_cast<uint8_t>(ch));
}
void WriteText(char ch) {
  PutChar(static_cast<uint8_t>(ch));
}
void WriteLine(std::string_view text) {
  WriteText(text);
  PutChar(13);
  PutChar(10);
}

// Moves only the bottom right corner and checks nothing, so column 81 is accepted; the loops over
// columns therefore also test kColumns.
void SetWindowCorner(int column, int row) {
  WindowRight = column - 1;
  WindowBottom = row - 1;
}

void HideCursor() {
  // The start line lies after the end line, so no cursor is drawn.
  runtime::SetCursorShape({14, 0});
}

void ShowCursor() {
  runtime::SetCursorShape(Monochrome ? runtime::CursorShape{12, 13} : runtime::CursorShape{6, 7});
}
