#pragma once
// The five sections' sub-menus.
#include "magazine/navigation/menu_engine.h"

extern const MenuDefinition IntroductionMenu;
extern const MenuDefinition InterviewMenu;
extern const MenuDefinition PackReviewMenu;
extern const MenuDefinition ArticlesMenu;
extern const MenuDefinition TopArtMenu;

// Runs a sub-menu from its first entry until Esc is read in it.
void RunSubMenu(const MenuDefinition& menu);
