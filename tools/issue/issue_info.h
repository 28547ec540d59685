#pragma once
// velk-issue info: what an issue file holds, with the sizes and CRC-32s of its sections.
#include <string>

namespace issue {

// Prints the listing of `file` on standard output; answers the exit status (1 when the file
// cannot be read as an issue file, with one line saying why).
int PrintIssueInfo(const std::string& file);

}  // namespace issue
