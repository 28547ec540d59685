#pragma once
// An article of a content folder as the issue holds it: its source in articles-src/SEGMENT.txt,
// wrapped, when there is one, else the stored text of articles/SEGMENT.
#include <string>

namespace articles {

enum class ArticleForm { Missing, Source, Stored };

struct FolderArticle {
  ArticleForm form = ArticleForm::Missing;
  std::string file;   // the file it comes from
  std::string bytes;  // the stored form: CR LF lines of code page 437 (empty for a faulty source)
  bool sourceFaults = false;  // the source does not wrap; its faults are velk-check's to report
};

FolderArticle ReadFolderArticle(const std::string& folder, const std::string& segment);

}  // namespace articles
