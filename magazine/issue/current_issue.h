#pragma once
// The issue the magazine shows: read from its issue file when the program starts, before the
// magazine runs, and read by every module through the accessors of this folder.
#include "formats/issue_file/issue_content.h"

const formats::IssueContent& CurrentIssue();
// Makes `content` the issue every module reads (the program's loader, and the tests).
void SetCurrentIssue(formats::IssueContent content);
// Whether an issue has been set.
bool IssueLoaded();
// Counts the issues set, so what is made from one knows when it is out of date.
unsigned IssueGeneration();
