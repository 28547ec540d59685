#include "shell/scrambler.h"

int16_t SpinnerColumn = 0;
int16_t SpinnerRow = 0;
int16_t SpinnerPhase = 0;

// The cipher arrives with the data file; until then there is nothing to decipher.
void PrepareDataFile() {}
void StepSpinner() {}
