#pragma once
// The text screen as the console module writes it: the page, the output window, the attribute,
// the cursor, over the video BIOS.
#include <cstdint>
#include <string_view>

// The text page: 4000 bytes, row by row, character then attribute.
uint8_t* TextScreen();

// Start-up of the console module (adapter detection, mouse check); the reset also empties the
// key input and the screen slots.
void StartConsole();
void DetectDisplayAdapter();
void CheckMouse();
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
