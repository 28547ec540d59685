#pragma once
// The PC speaker: the run-time library's Sound and NoSound.
namespace runtime {

void Sound(unsigned hz);
void NoSound();

}  // namespace runtime
