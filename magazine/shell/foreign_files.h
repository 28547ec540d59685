#pragma once
// The reader's own files: a file called like one the start-up writes and the cleanup deletes is
// replaced only when it is what this issue would write there anyway (left by an interrupted run).
#include <cstdint>

// Ends the start-up, before anything is written, with a message that names the first file of
// those names that is not this issue's own.
void RefuseForeignFiles();

// The number of files the unpacker writes; the current issue gives their names, sizes and CRC-32s.
inline constexpr int kIssueMemberCount = 9;
