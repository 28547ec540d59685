/*
 * Holds the state the menus and viewers share; a reset leaves MenuRow at 0, above the first entry
 * row.
 */
#include "magazine/menu_state/menu_state.h"

uint8_t LastKey = 0;
int16_t MenuRow = 0;
uint8_t LeaveFlag = 0;

void ResetMenuState() {
  LastKey = 0;
  MenuRow = 0;
  LeaveFlag = 0;
}
