#pragma once
// Previews of what the magazine draws over its screens, without building the issue: an article's
// pages inside the article header screen, and the press-enter prompt on a screen's free row.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/art/art_canvas.h"

namespace art {

struct ArticleHeader {
  std::string title, author, location;
};

// The first lines of the article's pages as the viewer pages through them: 1, 15, 29, ... and
// the last page, whose top line shows the article's end.
std::vector<int> ArticlePageTops(size_t lineCount);
// The 4000-byte page the viewer shows with line `top` (from 1) on its first text row.
std::vector<uint8_t> ArticlePage(const Canvas& header, const ArticleHeader& fields,
                                 const std::vector<std::string>& lines, int top);
// An article file's lines (CR LF, or LF, line ends).
std::vector<std::string> ArticleLines(const std::vector<uint8_t>& bytes);
// The prompt's first frame, "- press enter -", on `row` (1 to 25), columns 32 to 46.
void DrawPromptRow(std::vector<uint8_t>& page, int row);

}  // namespace art
