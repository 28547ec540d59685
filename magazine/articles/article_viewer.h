#pragma once
// The article viewer: one data segment as pages of 14 lines under the article header screen,
// with a line indicator, a scroll thumb and palette entry 1 glowing while it waits for a key.
#include <cstdint>

// The article header screen with the title, author and location of CurrentArticle.
void DrawArticleHeader();
// Shows the segment CurrentArticle names until Esc or Enter. The caller has saved its screen
// into slot 1 and drawn the header; on return slot 1 has slid back in and is freed. Keys the
// viewer does not take itself go to `handleGlobalKey` with LastKey.
void ViewArticle(void (*handleGlobalKey)());

void ResetArticleViewer();
