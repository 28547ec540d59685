#include "screen/prompt.h"

#include "screen/console.h"

// Replaced by the animated prompt with the stored screens.
void PressEnterPrompt() {
  for (;;) {
    uint8_t k = GetKey();
    if (k == 13 || k == 27) return;
  }
}
