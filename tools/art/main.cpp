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
#include "tools/content/issue_description.h"

namespace {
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

[[noreturn]] void Usage(const std::string& problem) {
  std::fprintf(stderr, "velk-art: %s\n%s", problem.c_str(), kUsage);
  std::exit(2);
}

long Number(const std::string& option, const std::string& text, long low, long high) {
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || v < low || v > high)
    Usage(option + " takes a number from " + std::to_string(low) + " to " + std::to_string(high));
  return v;
}

art::CellArea Area(const std::string& option, const std::string& text) {
  art::CellArea a{};
  char tail = 0;
  if (std::sscanf(text.c_str(), "%d-%d,%d-%d%c", &a.firstColumn, &a.lastColumn, &a.firstRow,
                  &a.lastRow, &tail) != 4 ||
      a.firstColumn < 1 || a.lastColumn > art::kColumns || a.firstColumn > a.lastColumn ||
      a.firstRow < 1 || a.lastRow > art::kScreenRows || a.firstRow > a.lastRow)
    Usage(option + " takes columns and rows as C1-C2,R1-R2 inside the 80x25 screen");
  return a;
}

Options Parse(int argc, char** argv) {
  std::vector<std::string> a(argv + 1, argv + argc);
  if (a.size() == 1 && (a[0] == "--help" || a[0] == "-h")) {
    std::fputs(kUsage, stdout);
    std::exit(0);
  }
  if (a.size() < 2) Usage("a form and an art file are needed");
  Options o;
  o.form = a[0];
  o.input = a[1];
  if (o.form != "raw" && o.form != "tall" && o.form != "crunched" && o.form != "show" &&
      o.form != "article" && o.form != "icon")
    Usage("unknown form '" + o.form + "'");
  for (size_t i = 2; i < a.size(); ++i) {
    const std::string& k = a[i];
    if (k == "--crunched-input") {
      o.crunchedInput = true;
      continue;
    }
    if (k == "--report") {
      o.report = true;
      continue;
    }
    if (i + 1 >= a.size()) Usage(k + " needs a value");
    const std::string& v = a[++i];
    if (k == "--rows")
      o.rows = static_cast<int>(Number(k, v, 1, art::kMaxRows));
    else if (k == "--description")
      o.description = v;
    else if (k == "--size")
      o.size = Number(k, v, 1, 65535);
    else if (k == "--draw-rows")
      o.drawRows = static_cast<int>(Number(k, v, 0, art::kScreenRows));
    else if (k == "--spaces")
      o.spaces.push_back(Area(k, v));
    else if (k == "--area")
      o.area = Area(k, v);
    else if (k == "--pixels")
      o.pixels = static_cast<int>(Number(k, v, 16, 1024));
    else if (k == "--out")
      o.out = v;
    else if (k == "--cpp")
      o.cpp = v;
    else if (k == "--name")
      o.name = v;
    else if (k == "--header")
      o.header = v;
    else if (k == "--png")
      o.png = v;
    else if (k == "--prompt-row")
      o.promptRow = static_cast<int>(Number(k, v, 1, art::kScreenRows));
    else if (k == "--title")
      o.title = v;
    else if (k == "--author")
      o.author = v;
    else if (k == "--location")
      o.location = v;
    else
      Usage("unknown option '" + k + "'");
  }
  if (!o.description.empty() && ((o.form != "tall" && o.form != "article") || o.rows != 0))
    Usage("--description goes with tall, instead of --rows, or with article");
  if (o.form == "tall" && o.rows == 0 && o.description.empty())
    Usage("a tall screen needs --rows or --description");
  if (o.form == "crunched" && o.size < 0) Usage("a crunched screen needs --size");
  if (!o.cpp.empty() && o.name.empty()) Usage("--cpp needs --name");
  if (o.crunchedInput && o.form != "show") Usage("--crunched-input goes with show");
  if (o.form == "show" && o.png.empty()) Usage("show needs --png");
  if (o.form == "article" && (o.png.empty() || o.header.empty()))
    Usage("article needs --header ART and --png PREFIX");
  if (o.form == "icon" && (o.png.empty() || o.pixels == 0 || o.area.firstColumn == 0))
    Usage("icon needs --area, --pixels and --png");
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
  const std::string name = (article ? file.filename() : file.stem()).string();
  content::Description d;
  content::Faults faults;
  if (!content::ReadDescription(o.description, d, faults))
    throw art::ArtError(o.description + ": cannot be read");
  for (const auto& section : d.sections)
    for (const auto& entry : section.entries) {
      if (entry.opens.value != name) continue;
      if (article) {
        if (o.title.empty()) o.title = entry.heading.value;
        if (o.author.empty()) o.author = entry.author.value;
        if (o.location.empty()) o.location = entry.location.value;
        return;
      }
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

int Run(Options o) {
  if (!o.description.empty()) Describe(o);
  if (o.form == "article") return PreviewArticle(o);
  std::vector<uint8_t> bytes;  // the screen as stored
  std::vector<uint8_t> shown;  // the cells it shows
  if (o.crunchedInput) {
    bytes = art::ReadBytes(o.input);
    if (bytes.size() > 0xFFFF)
      throw art::ArtError(o.input + ": a crunched screen holds at most 65535 bytes");
    shown = art::DecodeOntoBlank(bytes);
  } else {
    art::Canvas canvas = art::ReadArtFile(o.input);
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
      std::vector<uint8_t> page = canvas.Rows(art::kScreenRows, o.input);
      bytes = art::CrunchToSize(page, o.drawRows, static_cast<size_t>(o.size), o.input, o.spaces);
      shown = art::DecodeOntoBlank(bytes);
      if (o.report) {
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
    if (shown.size() < static_cast<size_t>(art::kPageBytes))
      throw art::ArtError(o.input + ": --prompt-row needs a screen of 25 rows");
    art::DrawPromptRow(shown, o.promptRow);
  }
  if (!o.png.empty()) art::WriteArtPng(shown, o.png);
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  Options o = Parse(argc, argv);
  try {
    return Run(o);
  } catch (const art::ArtError& e) {
    std::fprintf(stderr, "velk-art: %s\n", e.what());
    return 1;
  }
}
