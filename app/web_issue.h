#pragma once
// The issue a run of the browser build shows, laid out in the current folder before the magazine
// starts there: the issue file given (its data file written beside the run), or, for a bare data
// file or none, this issue's own issue file (VELK_DEFAULT_ISSUE_FILE).
#include <string>

// Answers 0, or the exit status after one line on standard error.
int PrepareIssueHere(const std::string& given);
