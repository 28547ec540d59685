#pragma once
// The background music: one HSC module played from the timer tick.
#include <cstddef>
#include <cstdint>

void InitPlayer(int device);
void UseModule(const uint8_t* module, std::size_t size);
void StartMusic();
void FadeOutMusic();
void DonePlayer();
