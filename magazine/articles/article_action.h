#pragma once
// The article action of the reading sub-menus: the chosen entry's article under its header.
#include <cstdint>
#include <string>

#include "formats/issue_file/issue_content.h"
#include "magazine/articles/current_article.h"

// Saves the sub-menu's screen into slot 1, shows the entry's article until the reader leaves (the
// viewer slides the sub-menu's screen back in) and sets MenuRow to `row`. The caller draws its
// list and title line again afterwards.
// `handleGlobalKey` is the menus' handler of the keys that work everywhere, for the viewer.
void RunArticleAction(const formats::ArticleFields& entry, int16_t row, void (*handleGlobalKey)());
