#pragma once
// What a menu on the status screen looks like with a given entry highlighted.
#include <gtest/gtest.h>

#include <string>

#include "magazine/navigation/menu_engine.h"
#include "tests/navigation/screen_capture.h"

namespace navtest {

inline const std::string StatusLine =
    "\xFA--(status)-\xFA  --//-- --+--- ---- -----+--- ---- ----\\\\--\xFA--- ----+--  --\xFA- "
    "----";

// The list at column 56 with `row` highlighted, the framed title on row 25, the status line.
inline void ExpectMenuShown(const Page& p, const MenuDefinition& menu, int row,
                            const std::string& where) {
  SCOPED_TRACE(where);
  EXPECT_EQ(p.row(24), StatusLine);
  for (int r = 13; r <= 20; ++r) {
    int i = r - 13;
    std::string tag = i < menu.entryCount() ? menu.entries[i].tag : "";
    std::string shown = p.at(56, r, 15);
    EXPECT_EQ(shown, tag + std::string(15 - tag.size(), ' ')) << "tag row " << r;
    if (i < menu.entryCount()) {
      EXPECT_EQ(p.attr(56, r), r == row ? menu.highlightColour : menu.listColour) << "row " << r;
    }
  }
  std::string title = menu.entries[row - 13].title;
  int column = (80 - static_cast<int>(title.size())) / 2;
  std::string line = std::string(static_cast<size_t>(column - 1), ' ') + ".: " + title + ":.";
  line += std::string(80 - line.size(), ' ');
  EXPECT_EQ(p.row(25), line);
  EXPECT_EQ(p.attr(column, 25), 8);
  EXPECT_EQ(p.attr(column + 3, 25), 15);
  EXPECT_EQ(p.attr(column + 3 + static_cast<int>(title.size()), 25), 8);
  EXPECT_EQ(p.cursorRow, row);
}

}  // namespace navtest
