#pragma once
// The ANSI escape interpreter: text one character at a time onto the text screen, with the colour
// and cursor sequences of the article texts.
#include <cstdint>
#include <string>
#include <string_view>

enum class AnsiStep : uint8_t { Text, Escape, Csi };

// The interpreter's state lives for the whole run, so a sequence may run on into the next line.
extern AnsiStep AnsiState;
extern std::string AnsiParams;  // digits and semicolons after ESC [, at most 255

void AnsiWriteString(std::string_view text);
void AnsiWriteChar(char ch);
// Takes the first parameter off AnsiParams.
int16_t PopAnsiParam();
void ResetAnsiState();
