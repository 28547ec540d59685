#include "screen/screens.h"

#include "screen/console.h"

// The art arrives with the stored screens; until then the closing screen only waits for its key.
void ShowIntroScreen() {}
void ShowClosingScreen() { GetKey(); }
