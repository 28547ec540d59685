#include "articles/article_viewer.h"
