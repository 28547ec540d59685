#pragma once
// The global keys that run companion programs: the digits' character sets and the screen saver.
// Each is called by HandleGlobalKey with LastKey as read.
void RunFontKey(char digit);
// The font program loaded last ('1' to '6'), '0' for the display's own set.
extern char CurrentFont;
void RunScreenSaverKey();
