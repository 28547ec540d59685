#pragma once
// The data file's cipher, the organisers' build mode, and the start-up screen's progress spinner.
#include <cstdint>

extern int16_t SpinnerColumn;
extern int16_t SpinnerRow;
extern int16_t SpinnerPhase;

void PrepareDataFile();
void StepSpinner();
