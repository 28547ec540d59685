#pragma once
// The global keys that run companion programs: the digits' character sets and the screen saver.
// Each is called by HandleGlobalKey with LastKey as read.
void RunFontKey(char digit);
void RunScreenSaverKey();
