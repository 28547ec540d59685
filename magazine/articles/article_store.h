#pragma once
// The article store: one named data segment of the working file ~TEMP.DA~ into the line buffer.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr int16_t kLineBufferLines = 500;
inline constexpr size_t kArticleLineLength = 125;

// The open article's lines: line n (from 1) is LineBuffer[n - 1], at most 125 characters.
extern std::array<std::string, kLineBufferLines> LineBuffer;

// Every line blank: one space.
void BlankLineBuffer();

// Finds the marker line that equals `segmentName`, reads the line count after it and loads that
// many lines into the buffer. Returns the number of lines the article has in the buffer: the
// count, but no more than the buffer's 500 lines (the lines above those are skipped). A missing
// working file or segment ends the program with exit code 0; a bad count or a failed read is a
// run-time error.
int16_t LoadDataSegment(const std::string& segmentName);

void ResetArticleStore();
