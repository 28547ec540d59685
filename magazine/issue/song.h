#pragma once
// The current issue's song, an HSC module.
#include <cstddef>
#include <cstdint>

const uint8_t* SongModule();
std::size_t SongModuleSize();
