#pragma once
// The keys that work in every menu and viewer.
extern char CurrentFont;
void HandleGlobalKey();
