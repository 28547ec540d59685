#include "frontends/terminal/console_leds.h"

#include <linux/kd.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace frontends {

ConsoleLeds::ConsoleLeds() {
  char state = 0;
  available_ = ioctl(STDIN_FILENO, KDGETLED, &state) == 0;
}

ConsoleLeds::~ConsoleLeds() {
  restore();
}

void ConsoleLeds::show(uint8_t mask) {
  if (!available_ || mask == shown_) return;
  // The console's bits are the keyboard controller's: Scroll 1, Num 2, Caps 4.
  if (ioctl(STDIN_FILENO, KDSETLED, static_cast<unsigned long>(mask & 7)) == 0) touched_ = true;
  shown_ = mask;
}

void ConsoleLeds::restore() {
  if (!available_ || !touched_) return;
  // A value above 7 hands the lights back to the lock keys.
  ioctl(STDIN_FILENO, KDSETLED, 0xFFul);
  touched_ = false;
  shown_ = 0xFF;
}

}  // namespace frontends
