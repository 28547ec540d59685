// velk-articles: wraps the articles' source files into the stored data segments and checks them.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/articles/article_source.h"
#include "tools/articles/content_check.h"
#include "tools/command_line/command_line.h"
#include "tools/content/content_files.h"

namespace {

using content::ReadFile;
using content::WriteFile;

// A plain literal, so its figures do not follow the code: the 74 columns and 125 bytes repeat
// MaxColumns and MaxLineBytes of tools/check/article_check.cpp, and the exit statuses repeat what
// main and the functions it calls return. Change them together.
const char* Usage =
    "Usage: velk-articles build SOURCE_DIR ARTICLES_DIR\n"
    "       velk-articles check SOURCE_DIR ARTICLES_DIR\n"
    "       velk-articles check CONTENT_DIR\n"
    "       velk-articles wrap SOURCE_FILE\n"
    "Turns each article source SOURCE_DIR/NAME.txt into the stored data segment ARTICLES_DIR/NAME\n"
    "(code page 437, ANSI colour, CR LF lines), wrapping paragraphs to the viewer's 74 columns.\n"
    "build writes the segments; check writes nothing and fails when a segment differs from what\n"
    "its source makes; wrap prints one article's segment to standard output.\n"
    "check CONTENT_DIR does the same for the articles CONTENT_DIR/issue.txt opens (sources in\n"
    "articles-src/, segments in articles/) and, where the folder has a facts.txt, checks the\n"
    "articles, the members picture and the greetings against that fact sheet.\n"
    "A line that cannot fit (an art line over 74 columns, a word too long, a line over the 125\n"
    "bytes the store keeps) is an error reported as FILE:LINE, and so is running text that\n"
    "stops short of a word that fits: a paragraph line broken early because its colour codes\n"
    "fill the 125 bytes, or a kept line of text (|, beginning with a word) beside a paragraph or\n"
    "another such line, the first not ending a sentence or with a colon. The source form:\n"
    "  %% comment        @body COLOUR    |kept as drawn    ^centred    blank: blank line\n"
    "  other lines: paragraph text      {COLOUR} or {COLOUR/BACKGROUND}: colour, {{ a brace\n"
    "  colours: black blue green cyan red magenta brown grey dgrey lblue lgreen lcyan lred\n"
    "           pink yellow white\n"
    "Exit status: 0 done, 1 an article has errors or differs, 2 misuse.\n";

// Builds one source; prints its errors; false when it has any.
bool Build(const std::filesystem::path& source, std::string& stored) {
  std::string text;
  if (!ReadFile(source, text)) {
    std::fprintf(stderr, "velk-articles: %s: cannot be read\n", source.string().c_str());
    return false;
  }
  // Errors do not stop the wrapping: whatever lines were built still go into `stored`, so a caller
  // must look at the return value before using it. When the source cannot be read, `stored` is
  // left as it came.
  articles::Built built = articles::BuildArticle(text, source.string());
  for (const auto& e : built.errors) std::fprintf(stderr, "%s\n", e.c_str());
  stored = articles::StoredBytes(built.lines);
  return built.errors.empty();
}

// Runs build and check through one loop, which returns the exit status. The two part ways where a
// segment differs from its source: build writes it, check reports it.
int Folder(bool write, const std::filesystem::path& sources, const std::filesystem::path& out) {
  // With an error code, is_directory answers false for a path that does not exist instead of
  // throwing, so a mistyped folder ends in the message and status 2.
  std::error_code ec;
  if (!std::filesystem::is_directory(sources, ec) || !std::filesystem::is_directory(out, ec)) {
    std::fprintf(stderr, "velk-articles: %s and %s must both be folders\n",
                 sources.string().c_str(), out.string().c_str());
    return 2;
  }
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(sources))
    if (entry.path().extension() == ".txt") files.push_back(entry.path());
  // A directory is listed in no fixed order; sorting keeps the messages in the same order from run
  // to run.
  std::sort(files.begin(), files.end());
  // A folder without sources counts as a failure, so that a check of the wrong folder does not
  // pass for having nothing to compare.
  if (files.empty()) {
    std::fprintf(stderr, "velk-articles: no NAME.txt sources in %s\n", sources.string().c_str());
    return 1;
  }
  bool ok = true;
  for (const auto& f : files) {
    std::string stored;
    // A source with errors leaves its stored segment untouched, and the loop goes on, so one run
    // reports the errors of all the sources.
    if (!Build(f, stored)) {
      ok = false;
      continue;
    }
    // stem() takes off just the last extension: FERRO.INT.txt gives the segment FERRO.INT.
    std::filesystem::path target = out / f.stem();
    std::string current;
    // A target that is missing or cannot be read counts as different: build then creates it and
    // check reports it. One that already matches is not rewritten, so its file time stays as it
    // was.
    bool same = ReadFile(target, current) && current == stored;
    if (same) continue;
    if (!write) {
      std::fprintf(stderr, "%s: differs from what %s makes (run velk-articles build)\n",
                   target.string().c_str(), f.string().c_str());
      ok = false;
    } else if (!WriteFile(target, stored)) {
      std::fprintf(stderr, "velk-articles: %s: cannot be written\n", target.string().c_str());
      ok = false;
    }
  }
  return ok ? 0 : 1;
}

// The articles of a content folder, as its own description lists them.
int ContentFolder(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    std::fprintf(stderr, "velk-articles: %s is not a folder\n", folder.c_str());
    return 2;
  }
  // Two lists, so that what reading the description finds can be shown or dropped as a whole:
  // `reading` replaces `faults` when it holds an error and is otherwise left out.
  content::Faults faults, reading;
  content::Description description;
  // The description's own warnings are velk-check's to show; its errors leave nothing to check by.
  content::ReadDescription(folder + "/issue.txt", description, reading);
  if (content::HasErrors(reading)) {
    faults = reading;
  } else {
    articles::CheckSources(folder, description, faults);
    articles::CheckFacts(folder, description, faults);
  }
  for (const auto& f : faults) std::fprintf(stderr, "%s\n", content::FaultLine(f).c_str());
  // Warnings from the two checks are printed above but leave the status at 0.
  return content::HasErrors(faults) ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const command_line::Usage usage{"velk-articles", Usage};
  std::vector<std::string> places;
  // The three subcommands share `places`, which works because require_subcommand(1) lets exactly
  // one of them onto the command line.
  CLI::App app;
  app.require_subcommand(1);
  CLI::App* build = app.add_subcommand("build");
  CLI::App* check = app.add_subcommand("check");
  CLI::App* wrap = app.add_subcommand("wrap");
  for (CLI::App* command : {build, check, wrap}) command->add_option("PLACES", places);
  command_line::ParseOrExit(app, argc, argv, usage);
  // A subcommand converts to true when it was the one given. The number of places then picks the
  // form: check with two compares a pair of folders, check with one takes a content folder.
  if ((*build || *check) && places.size() == 2)
    return Folder(static_cast<bool>(*build), places[0], places[1]);
  if (*check && places.size() == 1) return ContentFolder(places[0]);
  if (*wrap && places.size() == 1) {
    std::string stored;
    // An article with errors prints nothing to standard output, so a redirected wrap holds either
    // a whole segment or no bytes.
    if (!Build(places[0], stored)) return 1;
    std::fwrite(stored.data(), 1, stored.size(), stdout);
    return 0;
  }
  // Reached when the count does not suit the subcommand, such as build with one folder or wrap
  // with none. front() has an element to give because one subcommand is required.
  command_line::Refuse(usage, std::string(app.get_subcommands().front()->get_name()) +
                                  " does not take " + std::to_string(places.size()) +
                                  " folder or file name(s)");
}
