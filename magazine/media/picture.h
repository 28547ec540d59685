#pragma once
// Pictures in VESA mode 101h.
#include <string>

// Shows a GIF picture full screen until Enter, then gives back 80x25 text mode with the cursor
// hidden and the screen blank.
void ShowPicture(const std::string& name);
// The decoder's and the display's program-wide state as at program start.
void ResetPictureState();
