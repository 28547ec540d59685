/*
 * Copies a menu entry into the shared CurrentArticle, which the header and then the viewer read.
 */
#include "magazine/articles/article_action.h"

#include "magazine/articles/article_viewer.h"
#include "magazine/menu_state/menu_state.h"
#include "magazine/screen/screen_slots.h"

namespace {
constexpr size_t kFieldLength = 255;

// A 300-character text keeps its first 255; shorter text stays whole.
std::string Field(const std::string& text) {
  return text.substr(0, kFieldLength);
}
}  // namespace

void RunArticleAction(const formats::ArticleFields& entry, int16_t row, void (*handleGlobalKey)()) {
  // Must come before the header overwrites the screen; ViewArticle restores and disposes of this
  // slot.
  SaveScreen(kMenuSlot);
  CurrentArticle.segmentName = Field(entry.segment);
  CurrentArticle.title = Field(entry.heading);
  CurrentArticle.author = Field(entry.author);
  CurrentArticle.location = Field(entry.location);
  DrawArticleHeader();
  ViewArticle(handleGlobalKey);
  MenuRow = row;
}
