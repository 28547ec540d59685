/*
 * Draws picture pixels through a movable window onto video memory. StartPictureMode sets the mode,
 * takes the screen size and window data from the mode's information block and loads the colours,
 * so it has to run before any drawing. PutPixel and PutLine turn a position into a linear address,
 * move the window if the address lies outside the current one, and store at the offset within it.
 */
#include "magazine/media/vesa_display.h"

#include "magazine/media/picture_colours.h"
#include "magazine/screen/console.h"
#include "magazine/screen/palette.h"
#include "runtime/run_error.h"
#include "runtime/vbe.h"

uint16_t WindowGranularity = 0;
uint16_t ScreenWidth = 0;
uint16_t ScreenHeight = 0;
uint32_t WindowFunction = 0;
uint16_t CurrentWindow = 0;

namespace {
constexpr uint16_t kPictureMode = 0x101;
constexpr uint32_t kWindowBytes = runtime::kVesaWindowBytes;

uint16_t Word(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

uint32_t Address(int x, int y) {
  return static_cast<uint32_t>(y) * ScreenWidth + static_cast<uint32_t>(x);
}

}  // namespace

bool SetVesaMode(uint16_t mode) {
  runtime::VbeSetMode(mode);  // its status tells nothing the mode information does not
  // Zeroed so that fields the call does not fill read as 0.
  uint8_t block[256] = {};
  uint16_t status = runtime::VbeModeInformation(mode, block);
  bool usable = (status >> 8) == 0 || (status & 0xFF) == 0;
  WindowGranularity = Word(block + 4);
  WindowFunction = Word(block + 12) | static_cast<uint32_t>(Word(block + 14)) << 16;
  ScreenWidth = Word(block + 18);
  ScreenHeight = Word(block + 20);
  return usable;
}

void SelectWindow(uint16_t window) {
  window &= 0xFF;
  // A block that gives no granularity is taken to move the window in whole 64 KB steps.
  uint32_t granularity = WindowGranularity ? WindowGranularity : 64;
  // The position counts in granularity units, both sizes in KB: window 3 with granularity 4 gives
  // 3 * 64 / 4 = 48.
  uint16_t position = static_cast<uint16_t>(static_cast<uint32_t>(window) * 64 / granularity);
  runtime::CallWindowFunction(WindowFunction, position);
  CurrentWindow = window;
}

void PutPixel(int x, int y, uint8_t colour) {
  uint32_t address = Address(x, y);
  if (address / kWindowBytes != CurrentWindow)
    SelectWindow(static_cast<uint16_t>(address / kWindowBytes));
  runtime::StoreVideoBytes(static_cast<uint16_t>(address % kWindowBytes), &colour, 1);
}

bool PutLine(int x1, int y, int x2, const uint8_t* pixels) {
  uint32_t start = Address(x1, y);
  uint32_t count = static_cast<uint32_t>(x2 - x1 + 1);
  uint32_t end = start + count;
  if (x2 < x1) return true;
  if (start / kWindowBytes != CurrentWindow)
    SelectWindow(static_cast<uint16_t>(start / kWindowBytes));
  // With 64 KB windows and a width of 640, row 102 runs from 65280 to 65920 and crosses 65536. It
  // is refused, and EmitLine then puts its pixels one by one.
  if (end / kWindowBytes != start / kWindowBytes) return false;
  runtime::StoreVideoBytes(static_cast<uint16_t>(start % kWindowBytes), pixels, count);
  return true;
}

void StartPictureMode() {
  if (!SetVesaMode(kPictureMode)) {
    WriteLine("vesa error ");
    Halt(1);
  }
  const uint8_t* colours = HasLocalColours ? LocalColours : GlobalColours;
  // A local table is read after the global one, so the count belongs to the table chosen above.
  int count = ColourCount > 256 ? 256 : ColourCount;
  uint8_t table[768];
  // The DAC takes 6-bit levels: 255 becomes 63.
  for (int i = 0; i < count * 3; ++i) table[i] = static_cast<uint8_t>(colours[i] >> 2);
  WriteDacBlock(table, 0, count);
}

void ResetVesaDisplayState() {
  WindowGranularity = ScreenWidth = ScreenHeight = 0;
  WindowFunction = 0;
  CurrentWindow = 0;
}
