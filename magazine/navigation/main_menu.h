#pragma once
// The main menu and the menu state every menu and viewer shares.
#include <cstdint>

#include "magazine/navigation/menu_engine.h"

// The key last read by the active menu or viewer: a character upper-cased, or an extended key's
// scan code.
extern uint8_t LastKey;
// The row of the highlighted entry, 13 to 20.
extern int16_t MenuRow;
// Set by Esc; the active loop ends when it is 1 at the end of a pass.
extern uint8_t LeaveFlag;

// The five sections, each opening its sub-menu.
extern const MenuDefinition MainMenu;

// The backdrop of every menu: the status screen and the status line on row 24.
void ShowStatusScreen();
// Runs until Esc is read in the main menu itself.
void RunMainMenu();
void ResetMenuState();
