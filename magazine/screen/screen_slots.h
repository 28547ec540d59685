#pragma once
// The text-window kit's screen slots 1..10: a copy of the 80x25 screen with cursor column, row
// and shape, kept on the program's heap.

// Start-up of the kit: ten empty slots.
void StartTextWindowKit();

// The slots the magazine uses, by what they keep:
inline constexpr int kMenuSlot = 1;     // the menu under a screen, picture or article; a screen
                                        // being slid in onto a cleared one
inline constexpr int kHelpSlot = 2;     // whatever the key help covers
inline constexpr int kFontSlot = 3;     // the screen while a font program or the saver runs
inline constexpr int kStartupSlot = 5;  // the start-up screen, shown again at the end
// How SlideInScreen brings a slot back: the edge the picture comes in from.
inline constexpr int kFromBottom = 0;
inline constexpr int kFromTop = 1;
inline constexpr int kFromRight = 2;
inline constexpr int kFromLeft = 3;
void SaveScreen(int slot);
void RestoreScreen(int slot);
void SlideInScreen(int slot, int effect);
void DisposeScreen(int slot);
bool ScreenSlotUsed(int slot);
