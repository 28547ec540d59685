#pragma once
// The open article: what the article action chose, what the viewer shows.
#include <string>

// The open article's name and header fields, each at most 255 characters.
struct ArticleRecord {
  std::string segmentName;
  std::string title;
  std::string author;
  std::string location;
};
extern ArticleRecord CurrentArticle;

void ResetCurrentArticle();
