#pragma once
// Each front end's run of the magazine: builds the machine, runs the program, prints the final
// text screen, and answers the exit code.
#include "frontends/common/options.h"

int RunHeadless(const frontends::Options& options);
int RunSdl(const frontends::Options& options);
int RunTerminal(const frontends::Options& options);
// Standard output is a terminal (the final screen then comes in colour).
bool StdoutIsTerminal();
// The options the window and the terminal add to the platform's.
extern const std::vector<std::string> FrontEndOptionNames;
