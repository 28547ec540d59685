/*
 * Holds the program's one article record; resetting it empties every string.
 */
#include "magazine/articles/current_article.h"

ArticleRecord CurrentArticle;

void ResetCurrentArticle() {
  CurrentArticle = {};
}
