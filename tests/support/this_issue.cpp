/*
 * Reads the build's issue file once, on first use, and keeps it as the current issue from test to
 * test. A listener registered during static initialisation compares the issue's generation with
 * the one it last set and calls UseThisIssue when they differ. A test may therefore set another
 * issue without putting this one back.
 */
#include "tests/support/this_issue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "magazine/issue/current_issue.h"

const formats::IssueContent& ThisIssueContent() {
  static const formats::IssueContent content = [] {
    std::ifstream in(VELK_ISSUE_FILE, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    formats::IssueContent c;
    std::string error;
    if (!formats::ReadIssue(bytes.data(), bytes.size(), c, error)) {
      std::fprintf(stderr, "%s: %s\n", VELK_ISSUE_FILE, error.c_str());
      std::abort();
    }
    return c;
  }();
  return content;
}

void UseThisIssue() {
  SetCurrentIssue(ThisIssueContent());
}

namespace {
// Before every test, so none depends on another's issue: this build's, unless it is already set.
class ThisIssueListener : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    if (!IssueLoaded() || IssueGeneration() != ours_) {
      UseThisIssue();
      // Taken after the set, so that it names the issue just installed; an earlier value would
      // make the next test set it again.
      ours_ = IssueGeneration();
    }
  }
  unsigned ours_ = 0;
};

// The listener list takes ownership of the object, so nothing here deletes it.
[[maybe_unused]] const bool Registered = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new ThisIssueListener);
  return true;
}();
}  // namespace

// The pointers lead into the current issue's own menus: do not keep them once another issue is
// set.
std::vector<const formats::ArticleFields*> IssueArticles() {
  std::vector<const formats::ArticleFields*> all;
  for (const formats::MenuSection& s : CurrentIssue().menus)
    for (const formats::MenuEntry& e : s.entries)
      if (e.action == formats::EntryAction::Article) all.push_back(&e.article);
  return all;
}
