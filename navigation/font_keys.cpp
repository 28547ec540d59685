#include "navigation/font_keys.h"

// The companion programs arrive with their own issue; until then these keys do nothing.
void RunFontKey(char) {}
void RunScreenSaverKey() {}
