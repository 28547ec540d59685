#include "magazine/media/picture.h"

#include "magazine/media/gif.h"
#include "magazine/media/vesa_display.h"
#include "magazine/screen/console.h"
#include "magazine/screen/key_input.h"
#include "runtime/untyped_file.h"

void ShowPicture(const std::string& name) {
  ReadPictureHeader(name);
  DecodePicture(true);
  CloseFile(PictureFile);
  // A key typed while the picture was drawn is dropped first; only a later Enter closes it.
  uint8_t key;
  do {
    if (KeyWaiting()) GetKey();
    key = GetKey();
  } while (key != keys::kEnter);
  SetTextMode(3);
  HideCursor();
}

void ResetPictureState() {
  ResetGifState();
  ResetVesaDisplayState();
}
