#include "app/file_argument.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "formats/issue_file/issue_file.h"

void TakeIssueFileArgument(Settings& settings) {
  if (!settings.issueFile.empty() || settings.magazine.empty()) return;
  const std::string& word = settings.magazine.front();
  std::ifstream in(word, std::ios::binary);
  char head[sizeof formats::kIssueMagic] = {};
  if (!in.read(head, sizeof head)) return;
  if (!std::equal(std::begin(head), std::end(head), std::begin(formats::kIssueMagic))) return;
  settings.issueFile = word;
  settings.magazine.erase(settings.magazine.begin());
}
