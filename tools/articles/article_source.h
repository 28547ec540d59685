#pragma once
// The article source form: text that an organiser writes, turned into a stored data segment
// (code page 437 lines with ANSI colour) that fits the article viewer.
//
// A source file is UTF-8, one source line a line:
//   %% ...          a comment, left out
//   @body NAME      the colour that each following block starts in (cyan unless set)
//   |...            kept as drawn: art and tables (the bar is dropped, the rest stays as it is)
//   ^...            centred in the text area
//   (empty)         a blank line
//   anything else   paragraph text: neighbouring lines are joined and wrapped to the width;
//                   the first line keeps its indent, the wrapped ones take the second line's;
//                   a list item ("■ " at the start, or "3. " at a paragraph's start or after
//                   another item) begins a paragraph of its own and its wrapped lines line up
//                   with its text
// Colour marks anywhere in a line: {NAME} or {NAME/BACKGROUND}, NAME one of the sixteen text
// colours (black blue green cyan red magenta brown grey dgrey lblue lgreen lcyan lred pink
// yellow white); {{ is a plain brace. Only what is shown counts towards the width: a mark takes
// no columns. Each stored line begins with the colour in force, since a page of the viewer
// starts in cyan whatever the line above it left. Running text keeps a straight right edge: a
// line that stops short of the next word where the colour codes fill the store's bytes, or
// where a kept line of text meets a paragraph, is an error.
#include <string>
#include <vector>

namespace articles {

struct Limits {
  int columns = 74;    // the viewer's text area
  size_t bytes = 125;  // what the store keeps of a line
  size_t lines = 500;  // the viewer's line buffer
};

struct Built {
  std::vector<std::string> lines;   // code page 437 with colour sequences, no line ends
  std::vector<std::string> errors;  // "FILE:LINE: what is wrong"
};

// Builds one article from its source text; `fileName` names it in the errors.
Built BuildArticle(const std::string& source, const std::string& fileName,
                   const Limits& limits = {});

// The stored form of built lines: each ends with CR LF.
std::string StoredBytes(const std::vector<std::string>& lines);

// Columns a stored line takes on screen (colour sequences take none).
int VisibleColumns(const std::string& storedLine);

// The text a reader sees of a stored line, as UTF-8 without colour.
std::string ShownText(const std::string& storedLine);

}  // namespace articles
