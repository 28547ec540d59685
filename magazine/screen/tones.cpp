/*
 * Hands the speaker's tone on and off to the runtime.
 */
#include "magazine/screen/tones.h"

#include "runtime/sound.h"

void SpeakerTone(unsigned hz) {
  runtime::Sound(hz);
}
void SpeakerOff() {
  runtime::NoSound();
}
