/*
 * Holds the current font's character, zero at the start; HandleGlobalKey does nothing.
 */
#include "navigation/global_keys.h"

char CurrentFont = 0;

void HandleGlobalKey() {}
