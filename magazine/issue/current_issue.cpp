/*
 * Holds the one current issue; setting another moves its content in and raises the generation,
 * which is 0 before the first.
 */
#include "magazine/issue/current_issue.h"

#include <utility>

namespace {
formats::IssueContent Issue;
bool Loaded = false;
unsigned Generation = 0;
}  // namespace

const formats::IssueContent& CurrentIssue() {
  return Issue;
}

void SetCurrentIssue(formats::IssueContent content) {
  Issue = std::move(content);
  Loaded = true;
  ++Generation;
}

unsigned IssueGeneration() {
  return Generation;
}

bool IssueLoaded() {
  return Loaded;
}
