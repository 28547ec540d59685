#pragma once
// A small issue that passes every limit of the issue file, for the format's tests and fuzz seeds.
#include "formats/issue_file/issue_content.h"

formats::IssueContent SampleIssue();
