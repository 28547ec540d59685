#pragma once
// The PC speaker's tone, as the console module's Sound and NoSound give it.
void SpeakerTone(unsigned hz);
void SpeakerOff();
