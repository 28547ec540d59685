#pragma once
// Console and machine services: the text screen, keys, delays, ports and the text-window kit's
// screen slots, over the virtual PC.
#include <cstdint>
#include <string_view>

#include "runtime/keyboard.h"

// Key values as GetKey gives them: characters, and the scan codes that follow a 0.
namespace keys = runtime::keys;
// A key as the menus, viewers and prompt compare it: letters a to z upper-cased, the rest as read.
inline uint8_t UpperCaseKey(uint8_t key) {
  return key >= 'a' && key <= 'z' ? static_cast<uint8_t>(key - 'a' + 'A') : key;
}

// The text page: 4000 bytes, row by row, character then attribute.
uint8_t* TextScreen();

// Start-up of the console module and of the text-window kit (adapter detection, mouse check,
// ten empty slots).
void StartConsole();
void DetectDisplayAdapter();
void CheckMouse();
void StartTextWindowKit();
void ResetConsoleState();

void SetTextMode(int mode);
void SetBiosVideoMode(int mode);
void ClearScreen();
void ClearToLineEnd();
void MoveCursor(int column, int row);
int CursorColumn();
int CursorRow();
void SetForeground(int colour);
void SetBackground(int colour);
uint8_t TextAttribute();
void SetTextAttribute(uint8_t attribute);
void WriteText(std::string_view text);
void WriteText(char ch);
void WriteLine(std::string_view text = {});
void SetWindowCorner(int column, int row);
void HideCursor();
void ShowCursor();
uint8_t GetKey();
bool KeyWaiting();
void FlushKeyboard();
void SetKeyboardLeds(uint8_t mask);
void DelayMs(unsigned ms);
void SpeakerTone(unsigned hz);
void SpeakerOff();
void WaitRetrace();
void PortOut(uint16_t port, uint8_t value);
uint8_t PortIn(uint16_t port);

// Screen slots 1..10: a copy of the 80x25 screen with cursor column, row and shape. The ones the
// magazine uses, by what they keep:
inline constexpr int kMenuSlot = 1;     // the menu under a screen, picture or article; a screen
                                        // being slid in onto a cleared one
inline constexpr int kHelpSlot = 2;     // whatever the key help covers
inline constexpr int kFontSlot = 3;     // the screen while a font program or the saver runs
inline constexpr int kStartupSlot = 5;  // the start-up screen, shown again at the end
// How SlideInScreen brings a slot back: the edge the picture comes in from.
inline constexpr int kFromBottom = 0;
inline constexpr int kFromTop = 1;
inline constexpr int kFromRight = 2;
inline constexpr int kFromLeft = 3;
void SaveScreen(int slot);
void RestoreScreen(int slot);
void SlideInScreen(int slot, int effect);
void DisposeScreen(int slot);
bool ScreenSlotUsed(int slot);
