#pragma once
// Where the magazine runs. In a folder that holds VELK-TWO.DAT it runs right there, as on DOS.
// Elsewhere, or with --issue=FILE, it runs from a private run folder holding a copy of the data
// file (the installed issue, or FILE), which is removed when the magazine has ended and cleaned
// up after itself, however it ended. With no data file at all it runs in the current folder and
// says the data file was not found.
#include <functional>

#include "app/front_ends.h"

using FrontEndRun = std::function<int(const Settings&)>;

int RunIssue(const Settings& settings, const FrontEndRun& run);
