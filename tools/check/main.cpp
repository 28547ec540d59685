// velk-check: checks a whole content folder and reports every fault at once, each with its file,
// its line and what to do.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/check/checks.h"
#include "tools/command_line/command_line.h"

namespace {

// Written out by hand, so it has to be kept in step with the checks: the 125 bytes and 74 columns
// stand in article_check.cpp, and the two default font folders are the initial values of
// FontFolders in checks.h.
const char Help[] =
    "usage: velk-check [--console-fonts DIR] [--x11-fonts DIR] [--strict] FOLDER\n"
    "\n"
    "Checks the content folder of an issue of Velk as the build will use it, and reports every\n"
    "fault at once as FILE:LINE: what to do:\n"
    "  issue.txt          the issue's name and shelf texts; five sections of 1 to 8 entries each\n"
    "                     (rows 13 to 20), the menus' texts against the frames they are drawn\n"
    "                     in, what each entry opens, the data file's key and switch\n"
    "  screens/           every stored screen against its slot: crunched sizes, rows, the places\n"
    "                     left for the program's text; the tall screens the menus open (26 to\n"
    "                     1000 rows) against their rows\n"
    "  articles/          every article's lines (CR LF, 125 bytes, 74 columns, colour codes,\n"
    "                     code page 437 rather than UTF-8), a length that PgDn pages through\n"
    "                     whole, and files no entry opens; an article may be its source in\n"
    "                     articles-src/ alone\n"
    "  articles-src/, facts.txt   the articles' sources as velk-articles wraps them, and the\n"
    "                     articles, members and greetings against the fact sheet\n"
    "  pictures/          intro and members: a GIF or PNG, or a described picture (.txt)\n"
    "  fonts.txt, velkzine.saver   the font programs' faces and the screen saver\n"
    "  music/             the song's score\n"
    "\n"
    "  --console-fonts DIR   where the system's console fonts are (/usr/share/consolefonts)\n"
    "  --x11-fonts DIR       where its X11 bitmap fonts are, the faces fonts.txt writes x11/NAME\n"
    "                        (/usr/share/fonts/X11/misc)\n"
    "  --strict              warnings are faults too (the build's checks with warnings as errors)\n"
    "  --help                this text\n"
    "\n"
    "Exit status: 0 when the folder makes an issue (warnings are shown but do not stop it unless\n"
    "--strict), 1 when it has faults, 2 for a command line it does not take.\n";

}  // namespace

int main(int argc, char** argv) {
  const command_line::Usage usage{"velk-check", Help};
  // Starts out with the system's own folders; an option overwrites its member when it is given, so
  // either one can be changed alone.
  check::FontFolders fonts;
  std::string folder;
  bool strict = false;
  CLI::App app;
  app.add_option("--console-fonts", fonts.console);
  app.add_option("--x11-fonts", fonts.x11);
  app.add_flag("--strict", strict);
  // A name without dashes makes this a positional argument. It is not marked as required, so
  // leaving it out gets past the parser and is refused below, as is an empty string. The trimming
  // after that keeps a lone "/" and spares the checks paths with a double slash.
  app.add_option("FOLDER", folder);
  command_line::ParseOrExit(app, argc, argv, usage);
  if (folder.empty()) command_line::Refuse(usage, "name the content folder to check");
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();

  content::Faults faults;
  content::Description description;
  check::CheckFolder(folder, fonts, description, faults);

  // Counts what stops the build: errors, and under --strict the warnings as well. Two errors and
  // one warning count as 2, or as 3 with --strict.
  size_t errors = 0;
  for (const auto& f : faults) {
    std::printf("%s\n", content::FaultLine(f).c_str());
    errors += f.warning && !strict ? 0 : 1;
  }
  // The faults not counted in `errors` are the warnings, so the two errors and one warning above
  // read "2 faults ... (and 1 warning)". Under --strict the second figure is 0, since the warnings
  // have moved into the first.
  if (errors) {
    std::printf(
        "velk-check: %zu fault%s in %s (and %zu warning%s): nothing is built from it until "
        "they are mended\n",
        errors, errors == 1 ? "" : "s", folder.c_str(), faults.size() - errors,
        faults.size() - errors == 1 ? "" : "s");
    return 1;
  }
  // A folder with nothing but warnings ends here without --strict: they have been printed, but no
  // closing line follows.
  return 0;
}
