#pragma once
// A file a desktop hands over (a double-click on an issue file runs `velk FILE`): the first word
// after the options names an issue file, so it is the issue to run, not the magazine's parameter.
#include <string>

#include "app/front_ends.h"

// Takes the word as the issue file when no --issue is given and the word names a file that
// begins with the issue file's magic; anything else stays the magazine's parameter.
void TakeIssueFileArgument(Settings& settings);

// Whether a file given to run, which does not begin as an issue file, cannot be a data file
// either: it is named as an issue file (.velk), or it is shorter than the unpacker every data
// file ends with. `error` then says so in one line.
bool IsForeignFile(const std::string& path, std::string& error);
