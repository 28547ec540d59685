#pragma once
// The article action: Enter on an entry of the interviews, pack-review or articles sub-menu.
#include <cstdint>

#include "issue/catalogue.h"

// Opens the entry's article over the saved sub-menu screen and returns when the reader leaves
// it, with MenuRow on the entry's row again.
void RunArticleAction(const ArticleEntry& entry, int16_t row);
