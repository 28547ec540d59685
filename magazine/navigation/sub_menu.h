#pragma once
// The sections' sub-menus: each a table made from the menu, an action an entry.
#include <cstddef>

#include "magazine/navigation/menu_engine.h"

// The number of the main menu's sections.
inline constexpr std::size_t kSectionCount = 5;

// The sub-menu of section `section` (0 for the first), as the current issue has it.
const MenuDefinition& SectionMenu(std::size_t section);

// Runs a sub-menu from its first entry until Esc is read in it.
void RunSubMenu(const MenuDefinition& menu);
