// Articles as the viewer shows them: CR LF lines of code page 437 with colour sequences, at most
// 125 bytes and 74 columns a line, 500 lines, and no line that the magazine would take for the
// marker of a later segment.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>

#include "tools/articles/folder_article.h"
#include "tools/check/checks.h"

namespace check {

namespace {

constexpr size_t MaxLineBytes = 125, MaxColumns = 74, MaxLines = 500;
constexpr size_t MaxFaultsPerFile = 20;  // past that, the rest can wait for the next run

// The colour codes the ANSI interpreter knows.
bool KnownCode(int code) {
  return code == 0 || code == 1 || code == 5 || code == 7 || (code >= 30 && code <= 37) ||
         (code >= 40 && code <= 47);
}

// Columns the line takes on screen, or a fault's text.
bool VisibleColumns(const std::string& line, size_t& columns, std::string& fault) {
  columns = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(line[i]);
    if (c == 0x1B) {
      size_t j = i + 1;
      if (j >= line.size() || line[j] != '[') {
        fault = "an ESC not followed by '[': articles hold colour sequences ESC[...m only";
        return false;
      }
      int code = 0;
      bool digits = false;
      for (++j; j < line.size() && line[j] != 'm'; ++j) {
        char p = line[j];
        if (p >= '0' && p <= '9') {
          code = std::min(code * 10 + (p - '0'), 1000);  // any longer number is no colour either
          digits = true;
        } else if (p == ';' && (!digits || KnownCode(code))) {
          code = 0;
          digits = false;
        } else {
          fault = std::string("a sequence that is not a colour (ESC[...") + p +
                  "): articles hold colour sequences ESC[...m only, with the codes 0, 1, 5, 7, "
                  "30-37 and 40-47";
          return false;
        }
      }
      if (j >= line.size()) {
        fault = "a colour sequence that does not end with 'm' on its line";
        return false;
      }
      if (digits && !KnownCode(code)) {
        fault = "colour code " + std::to_string(code) +
                " is not one the screen knows: use 0, 1, 5, 7, 30-37 or 40-47";
        return false;
      }
      i = j;
      continue;
    }
    if (c == 0x09) {
      fault = "a tab, which the viewer shows as a symbol: write spaces";
      return false;
    }
    if (c < 0x20 || c == 0x7F) {
      fault = "a control character (byte " + std::to_string(c) + "): take it out";
      return false;
    }
    ++columns;
  }
  return true;
}

// The line number of the first UTF-8 character, when the whole text is UTF-8 with at least one
// character past ASCII (code page 437 art is almost never valid UTF-8).
int FirstUtf8Line(const std::string& text) {
  int line = 1, first = 0;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n') ++line;
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t more = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 0;
    if (more == 0 || c < 0xC2) return 0;
    for (size_t k = 1; k <= more; ++k)
      if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
        return 0;
    if (!first) first = line;
    i += more + 1;
  }
  return first;
}

// The first line that paging down from the top never shows, 0 when every line is shown. A page
// holds 14 lines; PgDn moves on 14, or to the last page when less than a page would be left
// after the move, and that jump passes over the lines between.
int FirstLineMissedByPaging(int count) {
  constexpr int Page = 14;
  const int endMark = std::max(count + 1, Page + 1);
  int top = 1, shownTo = Page;
  while (top + Page < endMark) {
    int next = top + Page;
    if (next + Page > endMark - Page) next = endMark - Page;
    if (next > shownTo + 1) return shownTo + 1;
    top = next;
    shownTo = top + Page - 1;
  }
  return 0;
}

}  // namespace

void CheckArticleText(const std::string& file, const std::string& text,
                      const std::vector<std::string>& laterSegments, Faults& faults) {
  size_t found = 0;
  auto fault = [&](int line, const std::string& what) {
    if (++found <= MaxFaultsPerFile) faults.push_back({file, line, what, false});
  };
  if (int line = FirstUtf8Line(text))
    fault(line,
          "the text is UTF-8, which the magazine would show as other characters: save it "
          "in code page 437 (iconv -f UTF-8 -t CP437)");
  int number = 0;
  size_t start = 0;
  while (start < text.size()) {
    ++number;
    size_t lf = text.find('\n', start);
    if (found > MaxFaultsPerFile) {  // enough to mend first: only the lines are counted on
      start = lf == std::string::npos ? text.size() : lf + 1;
      continue;
    }
    std::string line = text.substr(start, lf == std::string::npos ? std::string::npos : lf - start);
    start = lf == std::string::npos ? text.size() : lf + 1;
    if (lf == std::string::npos) {
      fault(number, "the last line does not end in CR LF: end it with one");
    } else if (line.empty() || line.back() != '\r') {
      fault(number,
            "the line ends in LF alone: lines end in CR LF (unix2dos, or your editor's "
            "DOS line ends)");
    } else {
      line.pop_back();
    }
    if (line.find('\x1A') != std::string::npos) {
      fault(number, "a Ctrl-Z byte, which would end the text there: take it out");
      continue;
    }
    if (line.find('\r') != std::string::npos) {
      fault(number, "a CR inside the line: lines end in CR LF and hold no other CR");
      continue;
    }
    if (line.size() > MaxLineBytes)
      fault(number, "the line has " + std::to_string(line.size()) +
                        " bytes with its colour codes; the viewer keeps " +
                        std::to_string(MaxLineBytes) + ": cut " +
                        std::to_string(line.size() - MaxLineBytes) + " or split the line");
    size_t columns = 0;
    std::string what;
    if (!VisibleColumns(line, columns, what))
      fault(number, what);
    else if (columns > MaxColumns)
      fault(number, "the line is " + std::to_string(columns) + " columns wide and the viewer's " +
                        "frame holds " + std::to_string(MaxColumns) + ": cut " +
                        std::to_string(columns - MaxColumns) + " or wrap the line");
    if (std::find(laterSegments.begin(), laterSegments.end(), line) != laterSegments.end())
      fault(number, "the line reads " + line +
                        ", the name of a segment, which the magazine would take for its start: "
                        "change the line");
  }
  if (static_cast<size_t>(number) > MaxLines)
    fault(0, std::to_string(number) + " lines; the viewer holds " + std::to_string(MaxLines) +
                 ": cut " + std::to_string(number - MaxLines));
  else if (int missed = FirstLineMissedByPaging(number)) {
    // Every length of 28 lines or fewer pages whole, and so does every multiple of 14.
    const int over = number % 14, under = 14 - over;
    fault(number, std::to_string(number) + " lines: paging down with PgDn jumps from line " +
                      std::to_string(missed - 1) + " to the last page and never shows line " +
                      std::to_string(missed) + ": add " + std::to_string(under) + " lines or cut " +
                      std::to_string(over) +
                      " (an article pages whole at 28 lines or fewer, or at a multiple of 14)");
  }
  if (found > MaxFaultsPerFile)
    faults.push_back(
        {file, 0, "more faults follow in this file: mend these and run velk-check again", false});
}

void CheckArticles(const std::string& folder, const content::Description& description,
                   Faults& faults) {
  namespace fs = std::filesystem;
  const std::string dir = folder + "/articles";
  std::vector<std::string> names = content::SegmentNames(description);
  std::set<std::string> opened(names.begin(), names.end());
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string path = dir + "/" + names[i];
    articles::FolderArticle article = articles::ReadFolderArticle(folder, names[i]);
    if (article.form == articles::ArticleForm::Missing) {
      faults.push_back({path, 0,
                        "is missing: an entry of issue.txt opens " + names[i] +
                            ", so its text is this file, or its source articles-src/" + names[i] +
                            ".txt",
                        false});
      continue;
    }
    if (article.sourceFaults) continue;  // the source's own faults are reported with it
    // A segment's own name is found before it, so only the later ones matter; this one's name
    // inside its text would be harmless, but the same name twice the description refuses.
    CheckArticleText(article.file, article.bytes,
                     {names.begin() + static_cast<long>(i) + 1, names.end()}, faults);
    // A stored text beside its source is checked too: the source's check says when they differ.
    std::string text;
    if (article.form == articles::ArticleForm::Source && IsFile(path) && ReadText(path, text))
      CheckArticleText(path, text, {names.begin() + static_cast<long>(i) + 1, names.end()}, faults);
  }
  std::error_code ec;
  if (!fs::exists(dir, ec)) return;  // every article is a source: each missing one is named above
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    std::string name = entry.path().filename().string();
    // What an editor keeps beside the file it has open (.NAME.swp, NAME~, #NAME#) is no stray
    // article: the folder is checked, and built, while an article is being written.
    const bool editorsOwn = name[0] == '.' || name.back() == '~' ||
                            (name.size() > 1 && name[0] == '#' && name.back() == '#');
    if (!opened.count(name) && !editorsOwn)
      faults.push_back({entry.path().string(), 0,
                        "no entry of issue.txt opens it: name it in an entry ('opens " + name +
                            "') or move it out of articles/",
                        false});
  }
  if (ec) faults.push_back({dir, 0, "cannot be read: the articles' texts go here", false});
}

bool ReadText(const std::string& path, std::string& text) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  text.clear();
  char buffer[65536];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, got);
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

bool IsFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace check
