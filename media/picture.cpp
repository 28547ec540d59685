#include "media/picture.h"

#include "media/gif.h"
#include "media/vesa_display.h"
#include "pc/machine.h"
#include "screen/console.h"
#include "shell/run_error.h"

void ShowPicture(const std::string& name) {
  ReadPictureHeader(name);
  DecodePicture(true);
  CheckIo(Pc().dos.close(PictureFile), VELK_HERE);
  // A key typed while the picture was drawn is dropped first; only a later Enter closes it.
  uint8_t key;
  do {
    if (KeyWaiting()) GetKey();
    key = GetKey();
  } while (key != 13);
  SetTextMode(3);
  HideCursor();
}

void ResetPictureState() {
  ResetGifState();
  ResetVesaDisplayState();
}
