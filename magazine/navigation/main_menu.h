#pragma once
// The main menu, over the menu state every menu and viewer shares.
#include "magazine/menu_state/menu_state.h"
#include "magazine/navigation/menu_engine.h"

// The five sections, each opening its sub-menu.
const MenuDefinition& MainMenu();

// The backdrop of every menu: the status screen and the status line on row 24.
void ShowStatusScreen();
// Runs until Esc is read in the main menu itself.
void RunMainMenu();
