#pragma once
// The stored screens the magazine shows.
void ShowIntroScreen();
void ShowClosingScreen();
