#include "tools/check/screen_slots.h"

namespace check {

const std::vector<ScreenSlot>& ScreenSlots() {
  static const std::vector<ScreenSlot> slots = {
      {"intro", ScreenForm::Crunched, 940, 25, {}},
      {"closing", ScreenForm::Crunched, 1882, 25, {}},
      // The status and title lines go on rows 24 and 25, the menu tags over columns 54 to 72.
      {"status", ScreenForm::Crunched, 1623, 23, {{54, 72, 13, 20}}},
      // The press-enter prompt goes below the frame.
      {"help", ScreenForm::Crunched, 716, 16, {}},
      {"notes", ScreenForm::Raw},
      {"contact", ScreenForm::Raw},
      {"greetings", ScreenForm::Raw},
      {"article_header", ScreenForm::Raw},
      {"request", ScreenForm::Raw},
      {"tall1", ScreenForm::Tall},
      {"tall2", ScreenForm::Tall},
      {"tall3", ScreenForm::Tall},
      {"tall4", ScreenForm::Tall},
  };
  return slots;
}

}  // namespace check
