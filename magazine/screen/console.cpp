/*
 * Writes text and colours straight into text memory through an output window, and passes keyboard,
 * speaker, port and timing calls on to the runtime. Callers give 1-based positions relative to the
 * window, while the corners kept here are 0-based and inclusive. Written text goes through
 * PutChar, which stores the cell, wraps and scrolls; the runtime holds the cursor. Numbered slots
 * keep whole screens: SaveScreen must fill one before RestoreScreen or SlideInScreen can show it,
 * and DisposeScreen gives it up.
 */
#include "magazine/screen/console.h"

#include <array>
#include <cstring>
#include <memory>

#include "runtime/dos_process.h"
#include "runtime/keyboard.h"
#include "runtime/ports.h"
#include "runtime/run_error.h"
#include "runtime/speaker.h"
#include "runtime/timer.h"
#include "runtime/video.h"

namespace {

// The console module's state, as a Pascal CRT keeps it: the current attribute, the output
// window (0-based corners), the scan code of an extended key not yet read.
constexpr uint8_t kStartupAttribute = 0x07;
// Bits 0 to 3 are the foreground, 4 to 6 the background and bit 7 blinking.
uint8_t TextAttr = kStartupAttribute;
// WindowRight can briefly be 80, one past the page, so the loops that clear or scroll also check
// against kColumns.
int WindowLeft = 0, WindowTop = 0, WindowRight = runtime::kColumns - 1,
    WindowBottom = runtime::kRows - 1;
// 0 means that no scan code is waiting.
uint8_t PendingScanCode = 0;
bool Monochrome = false;

// The saved page lives in cells; heapAddress only records the block that DisposeScreen has to
// free.
struct ScreenSlot {
  uint8_t cells[runtime::kPageBytes];
  runtime::CursorPosition cursor;
  runtime::CursorShape shape;
  uint32_t heapAddress = 0;  // the slot's 4,000 bytes on the program's heap
};
constexpr uint32_t kSlotHeapBytes = runtime::kPageBytes;
// Eleven places let slots 1 to 10 index directly; place 0 stays empty.
std::array<std::unique_ptr<ScreenSlot>, 11> Slots;

// A cell is two bytes, character then attribute: column 5 of row 2 is at (2 * 80 + 5) * 2 = 330,
// its attribute at 331.
uint8_t& CharAt(int column, int row) {
  return runtime::TextMemory()[(row * runtime::kColumns + column) * 2];
}
uint8_t& AttrAt(int column, int row) {
  return runtime::TextMemory()[(row * runtime::kColumns + column) * 2 + 1];
}

// Copying from the top down reads each row before it is overwritten. The freed bottom row takes
// the current attribute, not that of the old text.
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
    // A line feed keeps the column, which is why WriteLine sends a carriage return first.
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
      // In a window widened to WindowRight 80, a write at column 79 leaves the cursor at 80
      // without wrapping, so nothing scrolls. Once the window is narrow again, the next character
      // wraps and scrolls.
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

// Gives null both for a number outside 1 to 10 and for a slot not in use, so callers need one
// test.
ScreenSlot* Slot(int n) {
  return n >= 1 && n <= 10 ? Slots[static_cast<size_t>(n)].get() : nullptr;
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
  PendingScanCode = 0;
  Monochrome = false;
  for (auto& s : Slots) s.reset();
}

void StartConsole() {
  ResetConsoleState();
  // The attribute under the cursor at start-up becomes the text colour, as a CRT unit does.
  runtime::CursorPosition c = runtime::GetCursorPosition();
  // This follows the reset, which would otherwise overwrite the colour picked up here. An
  // attribute of 0 is black on black, hence the fallback below.
  if (c.column < runtime::kColumns && c.row < runtime::kRows) TextAttr = AttrAt(c.column, c.row);
  if (TextAttr == 0) TextAttr = kStartupAttribute;
}

// Mode 7 is the monochrome text mode. ResetConsoleState clears the flag, so detection has to come
// after StartConsole.
void DetectDisplayAdapter() {
  Monochrome = runtime::VideoMode() == 7;
}
void CheckMouse() {}  // no mouse driver is installed on the virtual PC
void StartTextWindowKit() {
  for (auto& s : Slots) s.reset();
}

void SetTextMode(int mode) {
  runtime::SetVideoMode(mode);
  // Window and attribute are set before ClearScreen, which fills only the current window with the
  // current attribute.
  WindowLeft = WindowTop = 0;
  WindowRight = runtime::kColumns - 1;
  WindowBottom = runtime::kRows - 1;
  TextAttr = kStartupAttribute;
  ClearScreen();
}

// Unlike SetTextMode, this leaves the window and the attribute as they were.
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

// A target outside the window is ignored rather than clamped, so the cursor stays put; Tabulate
// relies on this.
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

// Colours above 15 mean blinking: 20 becomes 4 with bit 7 set, so 0x07 turns into 0x84. A colour
// up to 15 turns blinking off.
void SetForeground(int colour) {
  uint8_t c = static_cast<uint8_t>(colour);
  uint8_t fg = c > 15 ? static_cast<uint8_t>((c & 15) | 0x80) : c;
  TextAttr = static_cast<uint8_t>((TextAttr & 0x70) | fg);
}

// Only the low three bits count, and blinking survives: background 1 turns 0x84 into 0x94.
void SetBackground(int colour) {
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

// Moves only the bottom right corner and leaves the cursor alone. The values are not limited to
// the page, which lets WriteCharacter ask for column 81.
void SetWindowCorner(int column, int row) {
  WindowRight = column - 1;
  WindowBottom = row - 1;
}

// A start line beyond the end line makes the cursor invisible.
void HideCursor() {
  runtime::SetCursorShape({14, 0});
}

void ShowCursor() {
  runtime::SetCursorShape(Monochrome ? runtime::CursorShape{12, 13} : runtime::CursorShape{6, 7});
}

uint8_t GetKey() {
  if (PendingScanCode) {
    uint8_t s = PendingScanCode;
    PendingScanCode = 0;
    return s;
  }
  uint16_t word = runtime::ReadKey();
  uint8_t ch = static_cast<uint8_t>(word & 0xFF);
  // The caller gets 0 now and the scan code from the next call, which then reads nothing from the
  // keyboard.
  if (ch == 0) PendingScanCode = static_cast<uint8_t>(word >> 8);
  return ch;
}

// A half-read extended key counts as waiting, since GetKey can return its scan code at once.
bool KeyWaiting() {
  return PendingScanCode != 0 || runtime::KeyAvailable();
}

void FlushKeyboard() {
  runtime::FlushKeyBuffer();
}

void SetKeyboardLeds(uint8_t mask) {
  // 0xED is the keyboard's set-LEDs command, and the byte after it is taken as the mask, so the
  // order matters.
  PortOut(0x60, 0xED);
  // The controller wants a moment between command and data; 512 turns on a PC, none here.
  PortOut(0x60, mask);
}

void DelayMs(unsigned ms) {
  runtime::Delay(ms);
}
void SpeakerTone(unsigned hz) {
  runtime::Sound(hz);
}
void SpeakerOff() {
  runtime::NoSound();
}
void WaitRetrace() {
  runtime::WaitRetrace();
}
void PortOut(uint16_t port, uint8_t value) {
  runtime::OutPort(port, value);
}
uint8_t PortIn(uint16_t port) {
  return runtime::InPort(port);
}

// A slot already in use is overwritten in place; only its first use, or one after DisposeScreen,
// takes heap memory.
void SaveScreen(int slot) {
  if (slot < 1 || slot > 10) return;
  auto& s = Slots[static_cast<size_t>(slot)];
  if (!s) {
    // A slot in use holds its copy on the heap, as the text-window kit's did.
    uint32_t address = 0;
    if (!runtime::GetMem(kSlotHeapBytes, address)) RaiseRunError(kHeapOverflow, VELK_HERE);
    s = std::make_unique<ScreenSlot>();
    s->heapAddress = address;
  }
  std::memcpy(s->cells, runtime::TextMemory(), runtime::kPageBytes);
  s->cursor = runtime::GetCursorPosition();
  s->shape = runtime::GetCursorShape();
}

namespace {
void RestoreCursor(const ScreenSlot& s) {
  runtime::SetCursorPosition(s.cursor);
  runtime::SetCursorShape(s.shape);
}
}  // namespace

// The slot stays filled, so the same screen can be restored again.
void RestoreScreen(int slot) {
  ScreenSlot* s = Slot(slot);
  if (!s) return;
  std::memcpy(runtime::TextMemory(), s->cells, runtime::kPageBytes);
  RestoreCursor(*s);
}

void SlideInScreen(int slot, int effect) {
  ScreenSlot* s = Slot(slot);
  if (!s) return;
  uint8_t* page = runtime::TextMemory();
  constexpr int kRowBytes = runtime::kColumns * 2;
  switch (effect) {
    case kFromBottom:  // the slot's top k rows on the bottom k rows
    case kFromTop:     // its bottom k rows on the top k rows
      // Each step copies a larger strip over the old page, and the last copies all of it. From the
      // bottom, k = 1 puts the slot's top row on row 25 and k = 2 its top two on rows 24 and 25.
      // The 25 steps of 50 ms take about 1.25 seconds.
      for (int k = 1; k <= runtime::kRows; ++k) {
        int rows = k * kRowBytes;
        if (effect == kFromBottom)
          std::memcpy(page + runtime::kPageBytes - rows, s->cells, static_cast<size_t>(rows));
        else
          std::memcpy(page, s->cells + runtime::kPageBytes - rows, static_cast<size_t>(rows));
        DelayMs(50);
      }
      break;
    case kFromRight:  // its left k columns on the right k columns
    case kFromLeft:   // its right k columns on the left k columns
      // Columns are not contiguous in memory, so each step copies a piece of every row. From the
      // left, k = 1 puts the slot's column 80 in column 1.
      for (int k = 1; k <= runtime::kColumns; ++k)
        for (int row = 0; row < runtime::kRows; ++row) {
          uint8_t* line = page + row * kRowBytes;
          const uint8_t* from = s->cells + row * kRowBytes;
          if (effect == kFromRight)
            std::memcpy(line + (runtime::kColumns - k) * 2, from, static_cast<size_t>(k) * 2);
          else
            std::memcpy(line, from + (runtime::kColumns - k) * 2, static_cast<size_t>(k) * 2);
        }
      break;
    default:
      break;  // copies nothing
  }
  // This runs for an unknown effect too, so the cursor returns even when no cell was copied.
  RestoreCursor(*s);
}

void DisposeScreen(int slot) {
  if (slot < 1 || slot > 10) return;
  auto& s = Slots[static_cast<size_t>(slot)];
  // The block is freed before the reset, because its address is stored in the slot. An empty slot
  // is left alone.
  if (s) runtime::FreeMem(s->heapAddress, kSlotHeapBytes);
  s.reset();
}

bool ScreenSlotUsed(int slot) {
  return Slot(slot) != nullptr;
}
