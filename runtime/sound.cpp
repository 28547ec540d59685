/*
 * Stamps each speaker change with the machine's current time.
 */
#include "runtime/sound.h"

#include "runtime/inside/bound_machine.h"

namespace runtime {

void Sound(unsigned hz) {
  Pc().speaker.tone(Pc().nowUs(), hz);
}
void NoSound() {
  Pc().speaker.off(Pc().nowUs());
}

}  // namespace runtime
