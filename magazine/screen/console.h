#pragma once
// Console and machine services: the text screen, keys, delays, ports and the text-window kit's
// screen slots, over the virtual PC.
#include <cstdint>
#include <string_view>

// Key values as GetKey gives them: characters, and the scan codes that follow a 0. A scan code
// is also the code of a typed character (72 is "H"), so those letters act as the keys.
constexpr uint8_t KeyEnter = 13;
constexpr uint8_t KeyEsc = 27;
constexpr uint8_t KeyAltS = 31;
constexpr uint8_t KeyF1 = 59;  // also ";"
constexpr uint8_t KeyHome = 71;
constexpr uint8_t KeyUp = 72;
constexpr uint8_t KeyPgUp = 73;
constexpr uint8_t KeyEnd = 79;
constexpr uint8_t KeyDown = 80;
constexpr uint8_t KeyPgDn = 81;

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

// Screen slots 1..10: a copy of the 80x25 screen with cursor column, row and shape.
void SaveScreen(int slot);
void RestoreScreen(int slot);
void SlideInScreen(int slot, int effect);
void DisposeScreen(int slot);
bool ScreenSlotUsed(int slot);
