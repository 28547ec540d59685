// velk-catalogue: reads an issue's description and writes it as the C++ the program holds.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tools/content/issue_description.h"

namespace {

const char Help[] =
    "usage: velk-catalogue DESCRIPTION --cpp OUT.cpp\n"
    "       velk-catalogue DESCRIPTION --segments\n"
    "\n"
    "Reads an issue's description (issue.txt of a content folder: its sections, entries, titles,\n"
    "authors, locations, what each entry opens, the data file's key and switch), checks it\n"
    "against the frames the program draws it in, and\n"
    "  --cpp OUT.cpp   writes the catalogue and settings as C++ source for the program\n"
    "  --segments      prints the articles' data segments, one a line, in the menus' order\n"
    "\n"
    "Every fault is reported at once as FILE:LINE: what to do. Exit status: 0 when the\n"
    "description is sound (warnings are shown but do not stop it), 1 on faults, 2 for a command\n"
    "line it does not take.\n";

// Returns the exit status as well as printing, so a caller can write "return Usage(...)" and leave
// with 2.
int Usage(const char* problem) {
  std::fprintf(stderr, "velk-catalogue: %s\n%s", problem, Help);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::fputs(Help, stdout);
    return 0;
  }
  // Both forms need an exact argument count, so "--cpp" without its output file matches neither
  // and ends in the usage text with status 2.
  bool segments = args.size() == 2 && args[1] == "--segments";
  bool cpp = args.size() == 3 && args[1] == "--cpp";
  if (!segments && !cpp) return Usage("give a description and --cpp OUT.cpp or --segments");
  content::Description description;
  content::Faults faults;
  // The result can be ignored here: a file that cannot be opened also leaves an error in faults,
  // which HasErrors finds below.
  content::ReadDescription(args[0], description, faults);
  for (const auto& f : faults)
    if (!f.warning) std::fprintf(stderr, "%s\n", content::FaultLine(f).c_str());
  // This must come before either output. CatalogueSource dereferences sections that only a
  // description without errors is sure to have, and stopping here leaves an earlier OUT.cpp as it
  // was.
  if (content::HasErrors(faults)) return 1;
  if (segments) {
    for (const auto& name : content::SegmentNames(description)) std::printf("%s\n", name.c_str());
    return 0;
  }
  std::ofstream out(args[2], std::ios::binary | std::ios::trunc);
  out << content::CatalogueSource(description);
  // Closing first flushes the stream, so the test below also catches a write that fails only at
  // the end.
  out.close();
  if (!out) {
    std::fprintf(stderr, "velk-catalogue: %s: cannot be written\n", args[2].c_str());
    return 1;
  }
  return 0;
}
