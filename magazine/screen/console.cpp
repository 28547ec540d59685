#include "magazine/screen/console.h"

#include <array>
#include <cstring>
#include <memory>

#include "pc/machine.h"

namespace {

pc::Machine* BoundMachine = nullptr;

// The console module's state, as a Pascal CRT keeps it: the current attribute, the output
// window (0-based corners), the scan code of an extended key not yet read.
constexpr uint8_t StartupAttribute = 0x07;
uint8_t TextAttr = StartupAttribute;
int WindowLeft = 0, WindowTop = 0, WindowRight = pc::kColumns - 1, WindowBottom = pc::kRows - 1;
uint8_t PendingScanCode = 0;
bool Monochrome = false;

struct ScreenSlot {
  uint8_t cells[pc::kPageBytes];
  int column, row;
  uint8_t cursorStart, cursorEnd;
};
std::array<std::unique_ptr<ScreenSlot>, 11> Slots;

pc::TextVideo& Video() {
  return Pc().video;
}

void ScrollWindowUp() {
  auto& v = Video();
  for (int row = WindowTop; row < WindowBottom; ++row)
    for (int col = WindowLeft; col <= WindowRight && col < pc::kColumns; ++col) {
      v.charAt(col, row) = v.charAt(col, row + 1);
      v.attrAt(col, row) = v.attrAt(col, row + 1);
    }
  for (int col = WindowLeft; col <= WindowRight && col < pc::kColumns; ++col) {
    v.charAt(col, WindowBottom) = ' ';
    v.attrAt(col, WindowBottom) = TextAttr;
  }
}

void PutChar(uint8_t ch) {
  auto& v = Video();
  switch (ch) {
    case 7:
      return;  // the bell
    case 8:
      if (v.cursorColumn > WindowLeft) --v.cursorColumn;
      return;
    case 10:
      ++v.cursorRow;
      break;
    case 13:
      v.cursorColumn = WindowLeft;
      return;
    default: {
      // A cell past the page (column 81 of the widened window) lands beyond the visible 4000 bytes.
      size_t at = (static_cast<size_t>(v.cursorRow) * pc::kColumns + v.cursorColumn) * 2;
      if (at + 1 < pc::kTextMemoryBytes) {
        v.memory[at] = ch;
        v.memory[at + 1] = TextAttr;
      }
      if (++v.cursorColumn > WindowRight) {
        v.cursorColumn = WindowLeft;
        ++v.cursorRow;
      }
      break;
    }
  }
  if (v.cursorRow > WindowBottom) {
    ScrollWindowUp();
    v.cursorRow = WindowBottom;
  }
}

ScreenSlot* Slot(int n) {
  return n >= 1 && n <= 10 ? Slots[static_cast<size_t>(n)].get() : nullptr;
}

}  // namespace

void BindMachine(pc::Machine* machine) {
  BoundMachine = machine;
}
pc::Machine& Pc() {
  return *BoundMachine;
}
uint8_t* TextScreen() {
  return Video().page();
}

void ResetConsoleState() {
  TextAttr = StartupAttribute;
  WindowLeft = WindowTop = 0;
  WindowRight = pc::kColumns - 1;
  WindowBottom = pc::kRows - 1;
  PendingScanCode = 0;
  Monochrome = false;
  for (auto& s : Slots) s.reset();
}

void StartConsole() {
  ResetConsoleState();
  // The attribute under the cursor at start-up becomes the text colour, as a CRT unit does.
  const auto& v = Video();
  if (v.cursorColumn < pc::kColumns && v.cursorRow < pc::kRows)
    TextAttr = v.attrAt(v.cursorColumn, v.cursorRow);
  if (TextAttr == 0) TextAttr = StartupAttribute;
}

void DetectDisplayAdapter() {
  Monochrome = Video().mode == 7;
}
void CheckMouse() {}  // no mouse driver is installed on the virtual PC
void StartTextWindowKit() {
  for (auto& s : Slots) s.reset();
}

void SetTextMode(int mode) {
  Pc().setVideoMode(mode);
  WindowLeft = WindowTop = 0;
  WindowRight = pc::kColumns - 1;
  WindowBottom = pc::kRows - 1;
  TextAttr = StartupAttribute;
  ClearScreen();
}

void SetBiosVideoMode(int mode) {
  Pc().setVideoMode(mode);
}

void ClearScreen() {
  auto& v = Video();
  for (int row = WindowTop; row <= WindowBottom; ++row)
    for (int col = WindowLeft; col <= WindowRight && col < pc::kColumns; ++col) {
      v.charAt(col, row) = ' ';
      v.attrAt(col, row) = TextAttr;
    }
  v.cursorColumn = WindowLeft;
  v.cursorRow = WindowTop;
}

void ClearToLineEnd() {
  auto& v = Video();
  for (int col = v.cursorColumn; col <= WindowRight && col < pc::kColumns; ++col) {
    v.charAt(col, v.cursorRow) = ' ';
    v.attrAt(col, v.cursorRow) = TextAttr;
  }
}

void MoveCursor(int column, int row) {
  if (column < 1 || row < 1 || column > WindowRight - WindowLeft + 1 ||
      row > WindowBottom - WindowTop + 1)
    return;
  Video().cursorColumn = WindowLeft + column - 1;
  Video().cursorRow = WindowTop + row - 1;
}

int CursorColumn() {
  return Video().cursorColumn - WindowLeft + 1;
}
int CursorRow() {
  return Video().cursorRow - WindowTop + 1;
}

void SetForeground(int colour) {
  uint8_t c = static_cast<uint8_t>(colour);
  uint8_t fg = c > 15 ? static_cast<uint8_t>((c & 15) | 0x80) : c;
  TextAttr = static_cast<uint8_t>((TextAttr & 0x70) | fg);
}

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

void SetWindowCorner(int column, int row) {
  WindowRight = column - 1;
  WindowBottom = row - 1;
}

void HideCursor() {
  Video().cursorStart = 14;
  Video().cursorEnd = 0;
}

void ShowCursor() {
  Video().cursorStart = Monochrome ? 12 : 6;
  Video().cursorEnd = Monochrome ? 13 : 7;
}

uint8_t GetKey() {
  if (PendingScanCode) {
    uint8_t s = PendingScanCode;
    PendingScanCode = 0;
    return s;
  }
  Pc().waitKey();
  if (Pc().keyboard.empty()) return 27;  // the program is being closed
  uint16_t word = Pc().keyboard.pop();
  uint8_t ch = static_cast<uint8_t>(word & 0xFF);
  if (ch == 0) PendingScanCode = static_cast<uint8_t>(word >> 8);
  return ch;
}

bool KeyWaiting() {
  return PendingScanCode != 0 || Pc().keyWaiting();
}

void FlushKeyboard() {
  Pc().keyboard.flush();
}

void SetKeyboardLeds(uint8_t mask) {
  PortOut(0x60, 0xED);
  // The controller wants a moment between command and data; 512 turns on a PC, none here.
  PortOut(0x60, mask);
}

void DelayMs(unsigned ms) {
  Pc().delayMs(ms);
}
void SpeakerTone(unsigned hz) {
  Pc().speaker.tone(Pc().nowUs(), hz);
}
void SpeakerOff() {
  Pc().speaker.off(Pc().nowUs());
}
void WaitRetrace() {
  Pc().waitRetrace();
}
void PortOut(uint16_t port, uint8_t value) {
  Pc().out(port, value);
}
uint8_t PortIn(uint16_t port) {
  return Pc().in(port);
}

void SaveScreen(int slot) {
  if (slot < 1 || slot > 10) return;
  auto& s = Slots[static_cast<size_t>(slot)];
  if (!s) s = std::make_unique<ScreenSlot>();
  const auto& v = Video();
  std::memcpy(s->cells, v.page(), pc::kPageBytes);
  s->column = v.cursorColumn;
  s->row = v.cursorRow;
  s->cursorStart = v.cursorStart;
  s->cursorEnd = v.cursorEnd;
}

namespace {
void RestoreCursor(const ScreenSlot& s) {
  auto& v = Video();
  v.cursorColumn = s.column;
  v.cursorRow = s.row;
  v.cursorStart = s.cursorStart;
  v.cursorEnd = s.cursorEnd;
}
}  // namespace

void RestoreScreen(int slot) {
  ScreenSlot* s = Slot(slot);
  if (!s) return;
  std::memcpy(Video().page(), s->cells, pc::kPageBytes);
  RestoreCursor(*s);
}

void SlideInScreen(int slot, int effect) {
  ScreenSlot* s = Slot(slot);
  if (!s) return;
  uint8_t* page = Video().page();
  constexpr int kRowBytes = pc::kColumns * 2;
  switch (effect) {
    case 0:  // the slot's top k rows on the bottom k rows
    case 1:  // its bottom k rows on the top k rows
      for (int k = 1; k <= pc::kRows; ++k) {
        int rows = k * kRowBytes;
        if (effect == 0)
          std::memcpy(page + pc::kPageBytes - rows, s->cells, static_cast<size_t>(rows));
        else
          std::memcpy(page, s->cells + pc::kPageBytes - rows, static_cast<size_t>(rows));
        DelayMs(50);
      }
      break;
    case 2:  // its left k columns on the right k columns
    case 3:  // its right k columns on the left k columns
      for (int k = 1; k <= pc::kColumns; ++k)
        for (int row = 0; row < pc::kRows; ++row) {
          uint8_t* line = page + row * kRowBytes;
          const uint8_t* from = s->cells + row * kRowBytes;
          if (effect == 2)
            std::memcpy(line + (pc::kColumns - k) * 2, from, static_cast<size_t>(k) * 2);
          else
            std::memcpy(line, from + (pc::kColumns - k) * 2, static_cast<size_t>(k) * 2);
        }
      break;
    default:
      break;  // copies nothing
  }
  RestoreCursor(*s);
}

void DisposeScreen(int slot) {
  if (slot >= 1 && slot <= 10) Slots[static_cast<size_t>(slot)].reset();
}

bool ScreenSlotUsed(int slot) {
  return Slot(slot) != nullptr;
}
