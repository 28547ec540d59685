#pragma once
// The checks of a content folder, one piece each; every one adds all the faults it finds.
#include <string>
#include <vector>

#include "tools/content/fault.h"
#include "tools/content/issue_description.h"

namespace check {

using content::Faults;

// Every screen of screens/ against its slot: form, size, rows and the places left for text.
void CheckScreens(const std::string& folder, const content::Description& description,
                  Faults& faults);
// Every article the description opens, and every file of articles/ that none opens.
void CheckArticles(const std::string& folder, const content::Description& description,
                   Faults& faults);
// The lines of one article's text (exposed for the tests).
void CheckArticleText(const std::string& file, const std::string& text,
                      const std::vector<std::string>& laterSegments, Faults& faults);
// The members of the unpacker: the two pictures (a GIF or PNG fitted to 640x480, or a described
// picture the painter paints), the fonts chosen in fonts.txt and the saver's description, and
// whether they all fit the data file's tail.
// Where the system keeps the fonts that fonts.txt names: the console fonts (PSF) and the X11
// bitmap fonts (PCF), the faces written x11/NAME.
struct FontFolders {
  std::string console = "/usr/share/consolefonts";
  std::string x11 = "/usr/share/fonts/X11/misc";
};

void CheckMembers(const std::string& folder, const FontFolders& system, Faults& faults);
// Every check of a folder, in velk-check's order, with the description read from the folder's
// issue.txt into `description`.
void CheckFolder(const std::string& folder, const FontFolders& system,
                 content::Description& description, Faults& faults);
// The song's score.
void CheckScore(const std::string& folder, Faults& faults);

// A file's bytes; false when it cannot be read.
bool ReadText(const std::string& path, std::string& text);
// Whether the path is a file.
bool IsFile(const std::string& path);

}  // namespace check
