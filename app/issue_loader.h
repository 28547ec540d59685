#pragma once
// The issue the program shows, read from its issue file into the magazine's model before the
// magazine starts; and the data file laid out in the folder the magazine runs in.
#include <string>

// Whether `path` begins as an issue file does (its magic); a data file never does.
bool IsIssueFile(const std::string& path);

// Reads the issue file at `path` and makes it the current issue. On a fault answers false with
// one line in `error` that names the file, the fault and what to do.
bool LoadIssueFile(const std::string& path, std::string& error);

// Reads the issue a run shows: `given` itself when it is an issue file, else (a bare data file,
// or none) the installed issue file. `layOut` says whether the run lays the issue file's data
// file out (an issue file, or nothing given). Answers 0, or the exit status after one line on
// standard error.
int ChooseIssue(const std::string& given, bool& layOut);

// Writes the current issue's data file into `folder` under its DOS name; false with the reason.
bool LayOutDataFile(const std::string& folder, std::string& error);

// The issue file installed with the program (DATA/velk/velk-two.velk relative to its own folder),
// else the one of the build tree it was built in; empty when there is neither.
std::string InstalledIssueFile();
// The same for a program at `programPath`, without the build tree's.
std::string InstalledIssueFileBeside(const std::string& programPath);
