#pragma once
// The menu engine and the main menu.
#include <cstdint>

extern uint8_t LastKey;
extern int16_t MenuRow;
extern uint8_t LeaveFlag;

void ShowStatusScreen();
void RunMainMenu();
void ResetMenuState();
