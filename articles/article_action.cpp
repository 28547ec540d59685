#include "articles/article_action.h"

#include "navigation/main_menu.h"
#include "screen/console.h"

// The viewer arrives with the article store; until then the sub-menu simply comes back.
void RunArticleAction(const ArticleEntry&, int16_t row) {
  SaveScreen(1);
  MenuRow = row;
}
