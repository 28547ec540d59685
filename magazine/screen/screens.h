#pragma once
// The stored screens the magazine shows.
void ShowIntroScreen();
void ShowClosingScreen();
void DrawHelpScreen();
void ShowNotesScreen();
void ShowContactScreen();
void ShowGreetingsScreen();
// Clears the screen and copies a 4000-byte raw screen over the text page.
void DrawRawScreen(const unsigned char* screen);
