#include "media/picture.h"

// The picture display arrives with the GIF decoder; until then nothing is shown.
void ShowPicture(const std::string&) {}
