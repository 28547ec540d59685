#pragma once
// The issue the program shows, read from its issue file into the magazine's model before the
// magazine starts; and the data file laid out in the folder the magazine runs in.
#include <string>

// Whether `path` begins as an issue file does (its magic); a data file never does.
bool IsIssueFile(const std::string& path);

// Reads the issue file at `path` and makes it the current issue. On a fault answers false with
// one line in `error` that names the file, the fault and what to do.
bool LoadIssueFile(const std::string& path, std::string& error);

// Writes the current issue's data file into `folder` under its DOS name; false with the reason.
bool LayOutDataFile(const std::string& folder, std::string& error);
