#pragma once
// What every fuzz target defines: libFuzzer, or the replay driver, calls it with each input.
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
