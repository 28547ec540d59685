/*
 * Picks the form in which an article counts: a source that can be read always wins over the stored
 * text.
 */
#include "tools/articles/folder_article.h"

#include "tools/articles/article_source.h"
#include "tools/content/content_files.h"

namespace articles {

FolderArticle ReadFolderArticle(const std::string& folder, const std::string& segment) {
  FolderArticle a;
  std::string source;
  const std::string sourceFile = folder + "/articles-src/" + segment + ".txt";
  if (content::ReadFile(sourceFile, source)) {
    a.form = ArticleForm::Source;
    a.file = sourceFile;
    Built built = BuildArticle(source, sourceFile);
    a.sourceFaults = !built.errors.empty();
    // A faulty source leaves bytes empty; the stored text is not used instead, as it may differ
    // from the source.
    if (!a.sourceFaults) a.bytes = StoredBytes(built.lines);
    return a;
  }
  a.file = folder + "/articles/" + segment;
  if (content::ReadFile(a.file, a.bytes)) a.form = ArticleForm::Stored;
  return a;
}

}  // namespace articles
