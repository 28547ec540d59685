// Every article the catalogue names has its text in content/articles, and every line of it
// fits the viewer: 125 stored bytes, 74 columns of the text area, colour sequences only.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tests/support/this_issue.h"

namespace {

std::string ArticlePath(const std::string& name) {
  return std::string(VELK_CONTENT_DIR) + "/articles/" + name;
}

// Splits at CR LF; a file must end with one.
bool SplitLines(const std::string& bytes, std::vector<std::string>& lines) {
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) return false;
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return true;
}

// Columns the line takes on screen, or -1 when it holds a byte or sequence the viewer
// would not simply colour with: a control character, a lone CR or LF, Ctrl-Z, or an
// escape that is not a complete ESC[...m with the codes the articles use.
int VisibleColumns(const std::string& line) {
  static const std::set<int> kCodes = {0,  1,  5,  7,  30, 31, 32, 33, 34, 35,
                                       36, 37, 40, 41, 42, 43, 44, 45, 46, 47};
  int columns = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(line[i]);
    if (c == 0x1B) {
      if (i + 1 >= line.size() || line[i + 1] != '[') return -1;
      size_t j = i + 2;
      int code = 0;
      bool digits = false;
      for (; j < line.size() && line[j] != 'm'; ++j) {
        char p = line[j];
        if (p >= '0' && p <= '9') {
          code = code * 10 + (p - '0');
          digits = true;
        } else if (p == ';') {
          if (digits && !kCodes.count(code)) return -1;
          code = 0;
          digits = false;
        } else {
          return -1;
        }
      }
      if (j >= line.size() || (digits && !kCodes.count(code))) return -1;
      i = j;
      continue;
    }
    if (c < 0x20 || c == 0x7F) return -1;
    ++columns;
  }
  return columns;
}

std::vector<const formats::ArticleFields*> AllEntries() {
  return IssueArticles();
}

// Checks one article; returns its line count (0 when it is missing or broken).
size_t CheckArticle(const formats::ArticleFields& e) {
  SCOPED_TRACE(e.segment);
  std::ifstream in(ArticlePath(e.segment), std::ios::binary);
  EXPECT_TRUE(in) << "missing " << ArticlePath(e.segment);
  if (!in) return 0;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> lines;
  EXPECT_TRUE(SplitLines(bytes, lines)) << "lines must end in CR LF";
  EXPECT_LE(lines.size(), 500u);  // the viewer's buffer
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_LE(lines[i].size(), 125u) << "line " << i + 1;
    int columns = VisibleColumns(lines[i]);
    EXPECT_GE(columns, 0) << "line " << i + 1;
    EXPECT_LE(columns, 74) << "line " << i + 1;
  }
  // A marker line inside the text would cut the segment short for any later lookup.
  for (const formats::ArticleFields* other : AllEntries())
    for (const auto& l : lines) EXPECT_NE(l, other->segment);
  return lines.size();
}

}  // namespace

TEST(ArticleCheck, ColumnsCountOnlyWhatIsShown) {
  struct Case {
    std::string line;
    int columns;
  } cases[] = {
      {"", 0},
      {"plain", 5},
      {"\x1b[1;33mhi\x1b[0m", 2},
      {"\x1b[m", 0},
      {"\xdb\xdc\xdf", 3},
      {"\x1b[2Jx", -1},       // not a colour
      {"\x1b[1;33", -1},      // unfinished: would swallow the next line's start
      {"\x1b[38;5;1mx", -1},  // codes the screen does not know
      {"a\rb", -1},
      {"a\x1a", -1},
      {"a\tb", -1},
      {"a\nb", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(VisibleColumns(c.line), c.columns) << c.line;
}

TEST(Articles, EveryCatalogueEntryHasAFittingText) {
  size_t longest = 0;
  for (const formats::ArticleFields* e : AllEntries())
    longest = std::max(longest, CheckArticle(*e));
  EXPECT_GE(longest, 100u);  // at least one article pages through several screens
}
