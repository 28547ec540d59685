#pragma once
// The article viewer: one data segment as pages of 14 lines under the article header screen,
// with a line indicator, a scroll thumb and palette entry 1 glowing while it waits for a key.
#include <cstdint>

// Left column of the text rows; kept from one opening to the next.
extern uint8_t TextColumn;
// Direction of the glow, kept from one opening to the next: 0 rising, 1 falling.
extern uint8_t GlowDown;

// The article header screen with the title, author and location of CurrentArticle.
void DrawArticleHeader();
// Shows the segment CurrentArticle names until Esc or Enter. The caller has saved its screen
// into slot 1 and drawn the header; on return slot 1 has slid back in and is freed. Keys the
// viewer does not take itself go to `handleGlobalKey` with LastKey.
void ViewArticle(void (*handleGlobalKey)());
// The 14 text rows from the current top line, the line indicator and the scroll thumb.
void DrawArticlePage();

void ResetArticleViewer();
