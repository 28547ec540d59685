// The pieces of the current issue, as the magazine's modules ask for them.
#include "magazine/issue/current_issue.h"
#include "magazine/issue/issue_settings.h"
#include "magazine/issue/screens.h"
#include "magazine/issue/song.h"

// Points into the current issue's own storage, as do the other accessors here. SetCurrentIssue
// assigns over that storage, so fetch the pointer again after it instead of keeping it.
const uint8_t* IntroScreen() {
  return CurrentIssue().introScreen.data();
}
const uint8_t* ClosingScreen() {
  return CurrentIssue().closingScreen.data();
}
const uint8_t* StatusScreen() {
  return CurrentIssue().statusScreen.data();
}
const uint8_t* HelpScreen() {
  return CurrentIssue().helpScreen.data();
}
const uint8_t* NotesScreen() {
  return CurrentIssue().notesScreen.data();
}
const uint8_t* ContactScreen() {
  return CurrentIssue().contactScreen.data();
}
const uint8_t* GreetingsScreen() {
  return CurrentIssue().greetingsScreen.data();
}
const uint8_t* ArticleHeaderScreen() {
  return CurrentIssue().articleHeaderScreen.data();
}
const uint8_t* RequestScreen() {
  return CurrentIssue().requestScreen.data();
}

const uint8_t* SongModule() {
  return CurrentIssue().song.data();
}
// Has to come from the same issue as the SongModule pointer. With size 0, UseModule sets no module
// and StartMusic then does nothing.
std::size_t SongModuleSize() {
  return CurrentIssue().song.size();
}

// A view, not a copy: it must not outlive the issue it was taken from.
std::string_view ScrambleKey() {
  return CurrentIssue().scrambleKey;
}
std::string_view BuildSwitch() {
  return CurrentIssue().buildSwitch;
}
const char* DataFileName() {
  return CurrentIssue().meta.dataFile.c_str();
}
