#pragma once
// The background music: one HSC module played from the timer tick.
#include <cstddef>
#include <cstdint>

void InitPlayer(int device);
void UseModule(const uint8_t* module, std::size_t size);
void StartMusic();
void FadeOutMusic();
void DonePlayer();

// Back to no player at all, for a fresh run of the program.
void ResetMusicState();
