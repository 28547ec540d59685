#pragma once
// Whether a file is there, and hiding one: the start-up's file-existence module.
#include <cstdint>
#include <string>

// True when a directory search for the name with every attribute allowed finds it.
bool FileExists(const std::string& name);
// Sets the file's attributes to hidden only; 0 or the DOS error code.
uint16_t HideFile(const std::string& name);
