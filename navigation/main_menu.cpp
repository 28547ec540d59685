#include "navigation/main_menu.h"

#include "screen/console.h"

uint8_t LastKey = 0;
int16_t MenuRow = 0;
uint8_t LeaveFlag = 0;

void ShowStatusScreen() {}

void RunMainMenu() {
  // The menus come with navigation; until then any key leaves.
  LastKey = GetKey();
}

void ResetMenuState() {
  LastKey = 0;
  MenuRow = 0;
  LeaveFlag = 0;
}
