#pragma once
// The articles of a content folder checked the way its own description (issue.txt) lists them:
// the sources of articles-src/ against what the store keeps, and, where the folder has a
// facts.txt, the articles, the members picture and the greetings against that fact sheet.
#include <string>
#include <vector>

#include "tools/articles/issue_facts.h"
#include "tools/content/fault.h"
#include "tools/content/issue_description.h"

namespace articles {

// Every source of articles-src/ built as the store keeps it (visible width, the store's bytes
// a line, code page 437), the segment each makes against articles/, and the sources no entry
// opens. An article may be kept as stored, without a source.
void CheckSources(const std::string& folder, const content::Description& description,
                  content::Faults& faults);

// The articles the description opens, as the reader sees them, with their writers.
std::vector<Piece> FolderPieces(const std::string& folder, const content::Description& description);

// The fact sheet itself and everything it is held against; nothing when there is no facts.txt.
void CheckFacts(const std::string& folder, const content::Description& description,
                content::Faults& faults);

}  // namespace articles
