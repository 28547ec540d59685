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
  };
  return slots;
}

std::vector<ScreenSlot> IssueScreenSlots(const content::Description& description) {
  std::vector<ScreenSlot> slots = ScreenSlots();
  for (const content::Entry* e : content::TallScreenEntries(description))
    slots.push_back({e->opens.value, ScreenForm::Tall});
  return slots;
}

}  // namespace check
