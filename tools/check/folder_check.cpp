// Every check of a content folder, as velk-check and velk-issue build both run them.
#include <future>

#include "tools/articles/content_check.h"
#include "tools/check/checks.h"

namespace check {

void CheckFolder(const std::string& folder, const FontFolders& system,
                 content::Description& description, Faults& faults) {
  content::ReadDescription(folder + "/issue.txt", description, faults);
  // The fact sheet's checks and the unpacker's members (the painted pictures) take the most
  // time and share nothing: they run side by side, their faults kept in the usual order.
  Faults facts, members;
  auto factsDone =
      std::async(std::launch::async, [&] { articles::CheckFacts(folder, description, facts); });
  CheckMembers(folder, system, members);
  CheckScreens(folder, description, faults);
  CheckArticles(folder, description, faults);
  articles::CheckSources(folder, description, faults);
  factsDone.get();
  faults.insert(faults.end(), facts.begin(), facts.end());
  faults.insert(faults.end(), members.begin(), members.end());
  CheckScore(folder, faults);
}

}  // namespace check
