#pragma once
// A file a desktop hands over (a double-click on an issue file runs `velk FILE`): the first word
// after the options names an issue file, so it is the issue to run, not the magazine's parameter.
#include "app/front_ends.h"

// Takes the word as the issue file when no --issue is given and the word names a file that
// begins with the issue file's magic; anything else stays the magazine's parameter.
void TakeIssueFileArgument(Settings& settings);
