#pragma once
// The names: the menus' tags and title lines and the articles' header fields. Issue
// content, generated from the content folder's issue.txt; the shapes and lengths are fixed by the
// menus and the article viewer.

struct MenuText {
  const char* tag;    // "-> ..." at column 56
  const char* title;  // the title line on row 25
};

struct ArticleEntry {
  const char* segmentName;  // the marker line in the working file
  const char* title;
  const char* author;
  const char* location;  // "iRC!", a board's name, or "N/A"
};

// The main menu's sections and the sub-menus' entries, in row order (row 13 first).
extern const MenuText MainMenuTexts[5];
extern const MenuText IntroductionMenuTexts[4];
extern const MenuText InterviewMenuTexts[5];
extern const MenuText PackReviewMenuTexts[7];
extern const MenuText ArticlesMenuTexts[8];
extern const MenuText TopArtMenuTexts[5];

extern const ArticleEntry InterviewArticles[5];
extern const ArticleEntry PackReviewArticles[7];
extern const ArticleEntry ArticlesArticles[8];
