#pragma once
// Keys as the console module reads them: one byte at a time, an extended key as 0 and then its
// scan code; and the keyboard's lights.
#include <cstdint>

#include "runtime/bios_keyboard.h"

// Key values as GetKey gives them: characters, and the scan codes that follow a 0.
namespace keys = runtime::keys;
// A key as the menus, viewers and prompt compare it: letters a to z upper-cased, the rest as read.
inline uint8_t UpperCaseKey(uint8_t key) {
  return key >= 'a' && key <= 'z' ? static_cast<uint8_t>(key - 'a' + 'A') : key;
}

uint8_t GetKey();
bool KeyWaiting();
void FlushKeyboard();
void SetKeyboardLeds(uint8_t mask);
// Forgets an extended key's scan code not yet read.
void ResetKeyInput();
