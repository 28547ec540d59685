#pragma once
// The GIF decoder: one picture at a time, in fixed tables, handed to the picture display row by
// row (interlaced pictures in their four passes).
#include <cstdint>
#include <string>

#include "magazine/media/picture_colours.h"

extern uint8_t PictureError;  // the last error number, 0 for none
inline constexpr uint8_t kPictureNotOpened = 1;
extern uint16_t PictureFile;  // DOS handle of the open picture; the caller closes it

// Opens the picture (".gif" added to a name without a point) and reads up to the image
// descriptor and its colours; writes the "nb coul: " line. A file that cannot be opened ends the
// program with exit code 1.
void ReadPictureHeader(const std::string& name);
// Switches the picture mode on and draws the picture; with `click`, a speaker click at the end
// (high when something was wrong).
void DecodePicture(bool click);
void ResetGifState();
