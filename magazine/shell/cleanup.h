#pragma once
// Removes the files the start-up put beside the program and brings the start-up screen back.
#include <cstdint>
#include <string>

void CleanupTemporaryFiles();
