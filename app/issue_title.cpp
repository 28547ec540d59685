// The title a window or a terminal shows: the issue's name, then the program's.
#include "app/front_ends.h"
#include "magazine/issue/current_issue.h"

std::string IssueTitle() {
  const std::string& name = CurrentIssue().meta.name;
  return name.empty() ? "Velk" : name + " - Velk";
}
