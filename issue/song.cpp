#include "issue/song.h"

// Replaced by the module compiled from the score.
const uint8_t SongModule[1] = {0};
const std::size_t SongModuleSize = 0;
