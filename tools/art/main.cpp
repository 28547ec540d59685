// velk-art: turns text art (.ans or .bin) into the magazine's stored screens.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/art/art_reader.h"
#include "tools/art/cpp_source.h"
#include "tools/art/crunch.h"
#include "tools/art/icon.h"
#include "tools/art/preview.h"
#include "tools/art/render.h"
#include "tools/command_line/command_line.h"
#include "tools/content/issue_description.h"

namespace {
// The forms named here are the ones Parse admits. A new form needs adding in both places, a rule
// in CheckTogether if it depends on options, and its own branch in Run, where the last else would
// otherwise treat it as crunched.
const char kUsage[] =
    "usage: velk-art FORM ART [options]\n"
    "  FORM  raw       a 4000-byte screen of 25 rows\n"
    "        tall      a screen of --rows N rows (or the rows --description gives), 160 bytes\n"
    "                  a row\n"
    "        crunched  crunched code of exactly --size N bytes\n"
    "        show      the art as it stands (a picture only)\n"
    "        article   ART is an article: --png PREFIX writes PREFIX-1.png, PREFIX-2.png, ... of\n"
    "                  its pages as the viewer shows them inside --header ART\n"
    "        icon      a square picture of --area, for the desktop (with --png)\n"
    "  ART   an .ans file (code page 437 with ANSI sequences) or a .bin file (cell pairs);\n"
    "        with --crunched-input, a crunched screen to look at. An .ans file is read as DOS\n"
    "        shows it: writing the 80th column moves to the next row at once, so a CR LF\n"
    "        right after a full row leaves an empty row (end full rows without one)\n"
    "options:\n"
    "  --rows N          rows of a tall screen\n"
    "  --description ISSUE.TXT  what the issue's description says of ART, found by its name:\n"
    "                    a tall screen's rows (\"opens tall1 rows 82\" for tall1.ans), an\n"
    "                    article's header fields (the entry that opens MARROW.INT)\n"
    "  --size N          bytes of a crunched screen\n"
    "  --draw-rows N     crunched: rows from N+1 on stay undrawn (they must be empty)\n"
    "  --spaces C1-C2,R1-R2  crunched: columns C1 to C2 of rows R1 to R2 are drawn as spaces\n"
    "                    (they must be spaces in the art); may be given more than once\n"
    "  --out FILE        write the screen's bytes\n"
    "  --cpp FILE        write C++ source defining the screen as an array\n"
    "  --name SYMBOL     the array's name (with --cpp)\n"
    "  --header FILE     with --cpp: the header the source includes for the declaration;\n"
    "                    with article: the article header screen the pages are shown in\n"
    "  --png FILE        write a picture of the screen as the magazine shows it\n"
    "  --crunched-input  ART is crunched code (with show)\n"
    "  --area C1-C2,R1-R2  icon: the columns and rows to draw\n"
    "  --pixels N        icon: its width and height\n"
    "  --report          crunched: say how many bytes the art needs and how many are padding\n"
    "  --prompt-row N    the picture shows \"- press enter -\" on row N, as the program draws it\n"
    "  --title T, --author A, --location L   article: the header's fields\n"
    "  --help            this text\n"
    "\n"
    "Exit status: 0 when everything asked for was written, 1 when the art does not fit (the\n"
    "message says by how much and what to do), 2 for a command line it does not take.\n";

// In rows, promptRow, pixels and area.firstColumn a 0 stands for "not given", as does -1 in size.
// These values lie outside the ranges Parse accepts, so CheckTogether and Run can tell them from
// typed ones. drawRows has no such mark: its default of 25 lets the art use the whole screen.
struct Options {
  std::string form, input, out, cpp, name, header, png, description;
  std::string title, author, location;
  int rows = 0, drawRows = art::kScreenRows, promptRow = 0;
  long size = -1;
  bool crunchedInput = false;
  bool report = false;
  std::vector<art::CellArea> spaces;
  art::CellArea area{};
  int pixels = 0;
};

const command_line::Usage kCommandLine{"velk-art", kUsage};

[[noreturn]] void Usage(const std::string& problem) {
  command_line::Refuse(kCommandLine, problem);
}

// C1-C2,R1-R2 inside the 80x25 screen.
bool ReadArea(const std::string& text, art::CellArea& a) {
  // Catches anything after the last number: "1-80,1-25x" fills tail as a fifth field and is
  // refused.
  char tail = 0;
  // The limits are tested only once all four numbers have been read. A failed call can leave the
  // area partly filled, which is why Area refuses instead of returning it.
  return std::sscanf(text.c_str(), "%d-%d,%d-%d%c", &a.firstColumn, &a.lastColumn, &a.firstRow,
                     &a.lastRow, &tail) == 4 &&
         a.firstColumn >= 1 && a.lastColumn <= art::kColumns && a.firstColumn <= a.lastColumn &&
         a.firstRow >= 1 && a.lastRow <= art::kScreenRows && a.firstRow <= a.lastRow;
}

art::CellArea Area(const std::string& option, const std::string& text) {
  art::CellArea a{};
  if (!ReadArea(text, a))
    Usage(option + " takes columns and rows as C1-C2,R1-R2 inside the 80x25 screen");
  return a;
}

// The rules between the options, each with what the message says.
void CheckTogether(const Options& o) {
  struct Rule {
    bool broken;
    const char* says;
  };
  // The conditions are all worked out before one is reported, and the first broken rule in this
  // order gives the message. An article with --description but no --png passes the first rule and
  // stops at the one for article.
  const Rule rules[] = {
      {!o.description.empty() && ((o.form != "tall" && o.form != "article") || o.rows != 0),
       "--description goes with tall, instead of --rows, or with article"},
      {o.form == "tall" && o.rows == 0 && o.description.empty(),
       "a tall screen needs --rows or --description"},
      {o.form == "crunched" && o.size < 0, "a crunched screen needs --size"},
      {!o.cpp.empty() && o.name.empty(), "--cpp needs --name"},
      {o.crunchedInput && o.form != "show", "--crunched-input goes with show"},
      {o.form == "show" && o.png.empty(), "show needs --png"},
      {o.form == "article" && (o.png.empty() || o.header.empty()),
       "article needs --header ART and --png PREFIX"},
      {o.form == "icon" && (o.png.empty() || o.pixels == 0 || o.area.firstColumn == 0),
       "icon needs --area, --pixels and --png"},
  };
  for (const Rule& r : rules)
    if (r.broken) Usage(r.says);
}

Options Parse(int argc, char** argv) {
  Options o;
  // Areas stay text until the parser is done and then go through Area, which has its own message
  // for a bad one.
  std::vector<std::string> spaces;
  std::string area;
  CLI::App app;
  app.add_option("FORM", o.form)
      ->check(CLI::IsMember({"raw", "tall", "crunched", "show", "article", "icon"}));
  app.add_option("ART", o.input);
  app.add_option("--rows", o.rows)->check(CLI::Range(1, art::kMaxRows));
  app.add_option("--description", o.description);
  app.add_option("--size", o.size)->check(CLI::Range(1L, 65535L));
  app.add_option("--draw-rows", o.drawRows)->check(CLI::Range(0, art::kScreenRows));
  // Takes one value each time. A vector option would otherwise collect the words after it as well,
  // so in "--spaces 1-5,1-2 art.ans" it would swallow the file name. Repeating the option adds to
  // the list.
  app.add_option("--spaces", spaces)->expected(1)->allow_extra_args(false);
  app.add_option("--area", area);
  app.add_option("--pixels", o.pixels)->check(CLI::Range(16, 1024));
  app.add_option("--out", o.out);
  app.add_option("--cpp", o.cpp);
  app.add_option("--name", o.name);
  app.add_option("--header", o.header);
  app.add_option("--png", o.png);
  app.add_option("--prompt-row", o.promptRow)->check(CLI::Range(1, art::kScreenRows));
  app.add_option("--title", o.title);
  app.add_option("--author", o.author);
  app.add_option("--location", o.location);
  app.add_flag("--crunched-input", o.crunchedInput);
  app.add_flag("--report", o.report);
  command_line::ParseOrExit(app, argc, argv, kCommandLine);
  // Neither argument is marked as required above, so a missing one shows up here as an empty
  // string.
  if (o.form.empty() || o.input.empty()) Usage("a form and an art file are needed");
  for (const std::string& s : spaces) o.spaces.push_back(Area("--spaces", s));
  if (!area.empty()) o.area = Area("--area", area);
  // Has to follow the conversion of the areas, because the rule for icon reads o.area.firstColumn.
  CheckTogether(o);
  return o;
}

// Each page of the article as the viewer shows it, PREFIX-1.png onwards.
int PreviewArticle(const Options& o) {
  art::Canvas header = art::ReadArtFile(o.header);
  std::vector<std::string> lines = art::ArticleLines(art::ReadBytes(o.input));
  std::vector<int> tops = art::ArticlePageTops(lines.size());
  for (size_t i = 0; i < tops.size(); ++i) {
    std::vector<uint8_t> page =
        art::ArticlePage(header, {o.title, o.author, o.location}, lines, tops[i]);
    art::WriteArtPng(page, o.png + "-" + std::to_string(i + 1) + ".png");
  }
  std::printf("%s: %zu lines, %zu pages\n", o.input.c_str(), lines.size(), tops.size());
  return 0;
}

// What the description says of ART, whatever else in it may be at fault (velk-check reports
// that): the rows of the tall screen named as the art file is ("opens tall1 rows 82" for
// tall1.ans), or the header fields of the article whose segment is the file's name.
void Describe(Options& o) {
  const std::filesystem::path file(o.input);
  const bool article = o.form == "article";
  // An article is looked up with its extension, as MARROW.INT, and a tall screen without it, as
  // tall1 for tall1.ans.
  const std::string name = (article ? file.filename() : file.stem()).string();
  content::Description d;
  content::Faults faults;
  if (!content::ReadDescription(o.description, d, faults))
    throw art::ArtError(o.description + ": cannot be read");
  for (const auto& section : d.sections)
    for (const auto& entry : section.entries) {
      if (entry.opens.value != name) continue;
      if (article) {
        // A field typed on the command line wins; the description fills only the empty ones.
        if (o.title.empty()) o.title = entry.heading.value;
        if (o.author.empty()) o.author = entry.author.value;
        if (o.location.empty()) o.location = entry.location.value;
        return;
      }
      // An entry that opens this name without giving rows is passed over, as a later one may still
      // give them. CheckTogether has refused --rows beside --description, so no typed value is
      // overwritten.
      if (entry.rows > 0) {
        o.rows = entry.rows;
        return;
      }
    }
  if (article)
    throw art::ArtError(o.description + " has no entry that opens " + name +
                        ": name the file as its entry's \"opens\" does");
  throw art::ArtError(o.description + " does not say the rows of " + name + ": write \"opens " +
                      name + " rows N\" in its entry (velk-check says more)");
}

// Works on its own copy of the options because Describe writes into them. Describe has to come
// first: tall takes its rows from there and article its header fields.
int Run(Options o) {
  if (!o.description.empty()) Describe(o);
  if (o.form == "article") return PreviewArticle(o);
  std::vector<uint8_t> bytes;  // the screen as stored
  std::vector<uint8_t> shown;  // the cells it shows
  if (o.crunchedInput) {
    bytes = art::ReadBytes(o.input);
    // DecodeOntoBlank passes the length on as 16 bits, so a longer file would be decoded only in
    // part.
    if (bytes.size() > 0xFFFF)
      throw art::ArtError(o.input + ": a crunched screen holds at most 65535 bytes");
    shown = art::DecodeOntoBlank(bytes);
  } else {
    art::Canvas canvas = art::ReadArtFile(o.input);
    // An icon is a picture and nothing else, so the work ends here, and --out, --cpp and
    // --prompt-row have no effect on it.
    if (o.form == "icon") {
      art::WriteIconPng(canvas.Rows(art::kScreenRows, o.input), o.area, o.pixels, o.png);
      return 0;
    }
    if (o.form == "show") {
      shown = canvas.cells;
    } else if (o.form == "raw") {
      bytes = shown = canvas.Rows(art::kScreenRows, o.input);
    } else if (o.form == "tall") {
      bytes = shown = canvas.Rows(o.rows, o.input);
    } else {
      // Parse admits no other form, so this one is crunched. CheckTogether has made sure that size
      // was given, so the cast below never meets the -1.
      std::vector<uint8_t> page = canvas.Rows(art::kScreenRows, o.input);
      bytes = art::CrunchToSize(page, o.drawRows, static_cast<size_t>(o.size), o.input, o.spaces);
      // The picture is made from the finished code, not from page, so it shows what the decoder
      // draws.
      shown = art::DecodeOntoBlank(bytes);
      if (o.report) {
        // bytes is already padded to --size, so the page is encoded again to learn its real
        // length. With 1850 bytes needed and --size 2000, this reports 150 bytes of padding.
        // CrunchToSize throws when the code is too long, so the difference cannot go below zero.
        size_t needed = art::EncodeCrunched(page, o.drawRows, o.spaces).size();
        std::printf("%s: %zu bytes of code, %zu bytes of padding\n", o.input.c_str(), needed,
                    bytes.size() - needed);
      }
    }
  }
  if (!o.out.empty()) art::WriteBinaryFile(o.out, bytes);
  if (!o.cpp.empty())
    art::WriteTextFile(o.cpp, art::CppArraySource(bytes, o.name, o.header, o.input));
  if (o.promptRow > 0) {
    // A tall screen of 10 rows has 1600 bytes and is refused; one of 30 rows passes.
    if (shown.size() < static_cast<size_t>(art::kPageBytes))
      throw art::ArtError(o.input + ": --prompt-row needs a screen of 25 rows");
    // The prompt goes into shown alone. bytes is a separate vector, so what --out and --cpp write
    // does not hold it.
    art::DrawPromptRow(shown, o.promptRow);
  }
  if (!o.png.empty()) art::WriteArtPng(shown, o.png);
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  // Stays outside the try: a bad command line ends in Usage, not in an ArtError.
  Options o = Parse(argc, argv);
  try {
    return Run(o);
  } catch (const art::ArtError& e) {
    std::fprintf(stderr, "velk-art: %s\n", e.what());
    return 1;
  }
}
