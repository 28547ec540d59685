#pragma once
// The song, an HSC module held inside the program.
#include <cstddef>
#include <cstdint>

extern const uint8_t SongModule[];
extern const std::size_t SongModuleSize;
