// velk-datafile: assembles the organisers' plain data file VELKTEMP.DAT from a folder of article
// files, one per data segment and named for it, in the catalogue order, with the
// unpacker program as its tail. The magazine's build mode then enciphers it into VELK-TWO.DAT.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/command_line/command_line.h"
#include "tools/content/content_files.h"
#include "tools/content/issue_description.h"
#include "tools/datafile/data_file_layout.h"

namespace {

using content::ReadFile;
using content::WriteFile;

// The size 111675 in the text repeats datafile::UnpackerSize by hand, so the two have to change
// together.
const char* Usage =
    "usage: velk-datafile --catalogue ISSUE.TXT ARTICLES_DIR UNPACKER OUTPUT\n"
    "       velk-datafile --segment NAME [--segment NAME]... ARTICLES_DIR UNPACKER OUTPUT\n"
    "Assembles the plain data file OUTPUT (VELKTEMP.DAT) from the article files in ARTICLES_DIR,\n"
    "one file per data segment named for it, with the program UNPACKER as the file's tail\n"
    "(it must have exactly 111675 bytes). The segments are those the issue's description\n"
    "ISSUE.TXT opens, in the menus' order (interviews, pack reviews, articles), or those given\n"
    "with --segment, in that order.\n";

// Returns 1 so that main can print the message and end with a failing exit status in one
// statement.
int Fail(const std::string& message) {
  std::fprintf(stderr, "velk-datafile: %s\n", message.c_str());
  return 1;
}

// The segments of the description, or nothing (with its faults said) when it has errors.
bool CatalogueNames(const std::string& path, std::vector<std::string>& names) {
  content::Description description;
  content::Faults faults;
  // Whether to go on is decided from the collected faults alone: a description with nothing but
  // warnings still yields its names, and those warnings are not printed.
  content::ReadDescription(path, description, faults);
  for (const auto& f : faults)
    if (!f.warning) std::fprintf(stderr, "%s\n", content::FaultLine(f).c_str());
  if (content::HasErrors(faults)) return false;
  names = content::SegmentNames(description);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const command_line::Usage usage{"velk-datafile", Usage};
  std::vector<std::string> names, places;
  std::string catalogue;
  CLI::App app;
  CLI::Option* fromCatalogue = app.add_option("--catalogue", catalogue);
  // One value per --segment keeps the three paths that follow from being taken as further names.
  // TakeAll gathers the repeats in the order given, which becomes the order of the segments in the
  // file.
  app.add_option("--segment", names)
      ->expected(1)
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
      ->excludes(fromCatalogue);
  app.add_option("ARTICLES_DIR UNPACKER OUTPUT", places);
  command_line::ParseOrExit(app, argc, argv, usage);
  // The parser already refuses both options together, so what is left to catch is neither. Refuse
  // must not return here, since the next line reads places 0 to 2.
  if (places.size() != 3 || (catalogue.empty() && names.empty()))
    command_line::Refuse(usage,
                         "give --catalogue or --segment, the articles' folder, the "
                         "unpacker and the output");
  const std::string folder = places[0], unpackerPath = places[1], output = places[2];
  // CatalogueNames has printed its faults itself, so the exit status is enough.
  if (!catalogue.empty() && !CatalogueNames(catalogue, names)) return 1;

  std::vector<datafile::Article> articles;
  for (const auto& name : names) {
    datafile::Article a{name, folder + "/" + name, {}};
    // The name becomes part of a path, so it is checked before the read: "../x" would lead out of
    // the articles' folder.
    if (name.find_first_of("/\\") != std::string::npos || name == "." || name == "..")
      return Fail(name + ": a segment name is a bare file name");
    if (!ReadFile(a.source, a.text))
      return Fail(a.source + ": cannot be read (every segment needs its article file)");
    articles.push_back(std::move(a));
  }
  std::string unpacker;
  // The unpacker's size is not looked at here; that check belongs to AssembleDataFile.
  if (!ReadFile(unpackerPath, unpacker)) return Fail(unpackerPath + ": cannot be read");

  std::string bytes, error;
  if (!datafile::AssembleDataFile(articles, unpacker, bytes, error)) return Fail(error);
  // The output is opened only after every input was read and assembled, so an earlier fault leaves
  // an existing OUTPUT as it was.
  if (!WriteFile(output, bytes)) return Fail(output + ": cannot be written");
  return 0;
}
