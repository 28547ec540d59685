#pragma once
// The program's stored screens: where each is shown, in which form and size, and what it leaves
// free for the text the program draws over it. Tall screens are the description's own, each at
// its rows. The build makes them by the same table
// (magazine/issue/screens.cmake), and the README lists it for the organisers.
#include <string>
#include <vector>

#include "tools/art/crunch.h"
#include "tools/content/issue_description.h"

namespace check {

enum class ScreenForm { Crunched, Raw, Tall };

struct ScreenSlot {
  std::string name;  // screens/NAME.ans or NAME.bin
  ScreenForm form;
  size_t size = 0;                    // crunched: exact bytes
  int drawRows = 25;                  // crunched: rows below stay undrawn
  std::vector<art::CellArea> spaces;  // crunched: cells drawn as spaces
};

const std::vector<ScreenSlot>& ScreenSlots();
// The stored screens and then the tall screens the description opens.
std::vector<ScreenSlot> IssueScreenSlots(const content::Description& description);

}  // namespace check
