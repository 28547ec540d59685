#pragma once
// This build's issue, read from the issue file the build made: the in-process tests run the
// magazine over it, as the program does.
#include "formats/issue_file/issue_content.h"

// The issue as read (once); every test starts with it as the current issue.
const formats::IssueContent& ThisIssueContent();
// Makes this build's issue the current one again (after a test that set another).
void UseThisIssue();

#include <vector>

// The articles the current issue's menus open, in the menus' order.
std::vector<const formats::ArticleFields*> IssueArticles();
