#include "media/music.h"

// The player arrives with the music; until then the magazine is silent.
void InitPlayer(int) {}
void UseModule(const uint8_t*, std::size_t) {}
void StartMusic() {}
void FadeOutMusic() {}
void DonePlayer() {}
