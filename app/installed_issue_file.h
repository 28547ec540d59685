#pragma once
// The issue a native run shows: the issue file given, or the one installed with the program.
#include <string>

// This issue's own issue file, as the build makes it and the program is installed with.
inline constexpr const char* kIssueFileName = "velk-two.velk";

// Reads the issue a run shows: `given` itself when it is an issue file, else (a bare data file,
// or none) the installed issue file. `layOut` says whether the run lays the issue file's data
// file out (an issue file, or nothing given). Answers 0, or the exit status after one line on
// standard error.
int ChooseIssue(const std::string& given, bool& layOut);

// The issue file installed with the program (DATA/velk/velk-two.velk relative to its own folder),
// else the one of the build tree it was built in; empty when there is neither.
std::string InstalledIssueFile();
// The installed issue's name, or empty when it cannot be read.
std::string InstalledIssueName();
// The same for a program at `programPath`, without the build tree's.
std::string InstalledIssueFileBeside(const std::string& programPath);
