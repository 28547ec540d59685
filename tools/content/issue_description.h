#pragma once
// The description (content/issue.txt): the settings of its data file, the main menu's
// sections, each section's entries with their texts and what each entry opens. Read with every
// fault found at once, each with its line; checked against the frames the program draws the
// texts in.
#include <string>
#include <vector>

#include "tools/content/fault.h"

namespace content {

// A value with the line it was written on (0: not given).
struct Text {
  std::string value;
  int line = 0;
  bool given() const { return line > 0; }
};

struct Entry {
  int line = 0;
  Text tag, title;
  Text opens;               // a screen's name, the members picture, or an article's data segment
  int rows = 0, shown = 0;  // tall screens: rows of the art, rows the reader can reach
  Text heading, author, location;  // articles: the viewer's header fields
};

struct Section {
  int line = 0;
  std::string name;
  Text tag, title;
  std::vector<Entry> entries;
};

struct Description {
  std::string file;
  Text scrambleKey, buildSwitch;
  // What a shelf shows of the issue: its name, number, date, organisers and a short description.
  Text name, number, date, organisers, about;
  std::vector<Section> sections;
};

// The program's frame: the main menu's five sections in their order, each a sub-menu of 1 to 8
// entries on rows 13 to 20. The entries of an article section open articles; those of a screen
// section open one of ScreenActions() or a tall screen (an entry with its rows).
struct SectionShape {
  const char* name;
  bool articles;
};
const std::vector<SectionShape>& SectionShapes();
// What a screen section's entry opens besides a tall screen: the stored raw screens and the
// members picture.
const std::vector<const char*>& ScreenActions();
// The stored screens every issue holds at the sizes the program gives them.
const std::vector<const char*>& StoredScreens();

// Whether the entry opens a tall screen (its art is screens/NAME.ans with the given rows).
inline bool OpensTallScreen(const Entry& e) {
  return e.rows > 0;
}
// The tall screens the menus open, each once, in the menus' order.
std::vector<const Entry*> TallScreenEntries(const Description& description);

// Reads the description; faults of the reading and of the checks are added to `faults`.
Description ParseDescription(const std::string& text, const std::string& file, Faults& faults);
bool ReadDescription(const std::string& path, Description& description, Faults& faults);
void CheckDescription(const Description& description, Faults& faults);

// The section of that name, or nothing.
const Section* FindSection(const Description& description, const char* name);
// The segments of the article sections, in the menus' order.
std::vector<std::string> SegmentNames(const Description& description);

}  // namespace content
