// velk-catalogue: reads an issue's description and writes it as the C++ the program holds.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tools/command_line/command_line.h"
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

}  // namespace

int main(int argc, char** argv) {
  const command_line::Usage usage{"velk-catalogue", Help};
  std::string descriptionPath, cppPath;
  bool segments = false;
  CLI::App app;
  app.add_option("DESCRIPTION", descriptionPath);
  CLI::Option* cpp = app.add_option("--cpp", cppPath);
  // Giving both --cpp and --segments is a parse error in CLI11, so ParseOrExit ends the program
  // before the checks below.
  app.add_flag("--segments", segments)->excludes(cpp);
  command_line::ParseOrExit(app, argc, argv, usage);
  // CLI11 is not told that any option is required, so a command line with too little parses well
  // and is refused here, with the same exit status as a parse error.
  if (descriptionPath.empty() || (!segments && cppPath.empty()))
    command_line::Refuse(usage, "give a description and --cpp OUT.cpp or --segments");
  content::Description description;
  content::Faults faults;
  // The result can be ignored: a file that cannot be read leaves a fault that is not a warning,
  // and the check of the faults below stops on it.
  content::ReadDescription(descriptionPath, description, faults);
  for (const auto& f : faults)
    if (!f.warning) std::fprintf(stderr, "%s\n", content::FaultLine(f).c_str());
  if (content::HasErrors(faults)) return 1;
  if (segments) {
    for (const auto& name : content::SegmentNames(description)) std::printf("%s\n", name.c_str());
    return 0;
  }
  std::ofstream out(cppPath, std::ios::binary | std::ios::trunc);
  out << content::CatalogueSource(description);
  // Closing flushes what is still buffered, so the test of the stream has to come after it: one
  // test then covers a failed open, a failed write and a failed flush.
  out.close();
  if (!out) {
    std::fprintf(stderr, "velk-catalogue: %s: cannot be written\n", cppPath.c_str());
    return 1;
  }
  return 0;
}
