#pragma once
// The issue installed with the program: its data file in the data folder found relative to the
// program's own location, so a moved installation still finds it.
#include <string>

// The installed VELK-TWO.DAT, or empty when the program runs without one (a build tree).
std::string InstalledDataFile();
// The same, for a program at `programPath`.
std::string InstalledDataFileBeside(const std::string& programPath);
