#pragma once
// The data file's cipher, the organisers' build mode, and the start-up screen's progress spinner.
#include <cstdint>
#include <string>
#include <string_view>

// The progress spinner: where its next character goes and which of the four it is (1 to 4).
extern int16_t SpinnerColumn;
extern int16_t SpinnerRow;
extern int16_t SpinnerPhase;

// Normal mode: deciphers VELK-TWO.DAT into the working file ~TEMP.DA~ and returns. With the
// organisers' switch as the first parameter: enciphers VELKTEMP.DAT into VELK-TWO.DAT, says
// what it wrote and ends the program with exit code 0 (1 when the write was cut short).
void PrepareDataFile();
// Whether the first command-line parameter is the organisers' switch.
bool BuildModeRequested();
// The same with `parameter` taken for the first command-line parameter.
void PrepareDataFileWith(const std::string& parameter);
// Draws the spinner's current character at its place and advances to the next one.
void StepSpinner();

// One block of the cipher. Position and key index start afresh with every block; each source byte
// is read before the target byte of its position is written, so source and target may be one.
void EncodeBlock(std::string_view key, int16_t count, const uint8_t* source, uint8_t* target);
void DecodeBlock(std::string_view key, int16_t count, const uint8_t* source, uint8_t* target);

void ResetScramblerState();
