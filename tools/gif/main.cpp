// velk-picture: the organisers' picture tool: converts any GIF or PNG into the form the magazine
// reads, saying what it changed, or paints a described picture.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "tools/command_line/command_line.h"
#include "tools/gif/convert.h"
#include "tools/gif/gif_writer.h"
#include "tools/gif/picture_files.h"
#include "tools/gif/pictures.h"

namespace {

// Control runs from main, which lets the command line fill one Request, checks the number of
// places, and hands the request to Paint or Convert. Both end alike: they get an IndexedPicture,
// encode it as a GIF in memory, write it and then the reference if asked, and print a summary
// line. Faults go to the error stream and give status 1, while notes and the summary go to
// standard output.
const char Help[] =
    "usage: velk-picture convert IN.gif|IN.png OUT.gif [--reference OUT.pix]\n"
    "       velk-picture paint intro|members SOURCE.txt OUT.gif [--reference OUT.pix] "
    "[--png OUT.png]\n"
    "\n"
    "  convert   turns any GIF or PNG into the form the magazine shows: one picture covering the\n"
    "            whole 640x480 screen (a smaller one scaled up by a whole factor, a larger one\n"
    "            scaled down, both centred on black bars), at most 256 colours, not interlaced;\n"
    "            each change is said\n"
    "  paint     paints a described picture (the intro or the members picture) from its source\n"
    "            text; a fault says its line (FILE:LINE: what to do)\n"
    "  --reference OUT.pix   the picture's pixels beside it, for the tests\n"
    "  --png OUT.png         the picture as a PNG to look at\n"
    "  --help                this text\n"
    "\n"
    "Exit status: 0 when the picture was written, 1 on a fault, 2 for a command line it does not\n"
    "take.\n";

const command_line::Usage kCommandLine{"velk-picture", Help};

// What the command line asks for.
struct Request {
  // Stays empty for convert.
  std::string which;   // paint: intro or members
  std::string source;  // paint: the source text; convert: the picture
  // An empty reference or png means that file was not asked for; png can be set by paint alone.
  std::string out, reference, png;
};

int Paint(const Request& r) {
  std::vector<uint8_t> bytes;
  if (!tools::ReadFileBytes(r.source, bytes)) {
    std::cerr << r.source << ": cannot be read\n";
    return 1;
  }
  // Built from the byte range, not a C string, so a zero byte in the file does not cut the text
  // short.
  tools::SceneSource source = tools::ParseSceneSource(std::string(bytes.begin(), bytes.end()));
  tools::IndexedPicture pic;
  try {
    pic = r.which == "intro" ? tools::PaintIntro(source) : tools::PaintMembers(source);
  } catch (const tools::SceneError& e) {
    std::cerr << r.source << ":" << e.what() + 5 << "\n";
    return 1;
  }
  // Asked after painting but before any output: a single entry here ends the run with no file
  // written, and all entries are printed first.
  std::vector<std::string> unused = source.unused(r.which);
  for (const std::string& u : unused) std::cerr << r.source << ":" << u.substr(5) << "\n";
  if (!unused.empty()) return 1;
  std::vector<uint8_t> gif = tools::EncodeGif(pic);
  if (!tools::WriteFileBytes(r.out, gif)) {
    std::cerr << r.out << ": cannot be written\n";
    return 1;
  }
  // The GIF is already on disk here, so a failure from this point on returns 1 but leaves it in
  // place.
  if (!r.reference.empty() && !tools::WriteFileBytes(r.reference, tools::EncodeReference(pic))) {
    std::cerr << r.reference << ": cannot be written\n";
    return 1;
  }
  std::string error;
  if (!r.png.empty() && !tools::WritePng(r.png, pic, error)) {
    std::cerr << error << "\n";
    return 1;
  }
  std::cout << r.out << ": " << pic.width << "x" << pic.height << ", " << pic.colours.size()
            << " colours, " << gif.size() << " bytes\n";
  return 0;
}

int Convert(const Request& r) {
  std::string error;
  std::vector<std::string> notes;
  auto pic = tools::ConvertPictureFile(r.source, notes, error);
  if (!pic) {
    // Printed as it comes, without the source's name put before it.
    std::cerr << error << "\n";
    return 1;
  }
  std::vector<uint8_t> gif = tools::EncodeGif(*pic);
  if (!tools::WriteFileBytes(r.out, gif)) {
    std::cerr << r.out << ": cannot be written\n";
    return 1;
  }
  if (!r.reference.empty() && !tools::WriteFileBytes(r.reference, tools::EncodeReference(*pic))) {
    std::cerr << r.reference << ": cannot be written\n";
    return 1;
  }
  // Held back until the files are written, so a failed write prints no notes.
  for (const std::string& n : notes) std::cout << n << "\n";
  if (notes.empty()) std::cout << "nothing needed changing\n";
  std::cout << r.out << ": " << pic->width << "x" << pic->height << ", " << pic->colours.size()
            << " colours, " << gif.size() << " bytes\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Request r;
  std::vector<std::string> places;
  CLI::App app;
  app.require_subcommand(1);
  CLI::App* convert = app.add_subcommand("convert");
  // Both subcommands collect their positionals in the same vector, which works because exactly one
  // subcommand is accepted. "paint intro a.txt b.gif" gives intro, a.txt and b.gif.
  convert->add_option("PLACES", places);
  convert->add_option("--reference", r.reference);
  CLI::App* paint = app.add_subcommand("paint");
  paint->add_option("PLACES", places);
  paint->add_option("--reference", r.reference);
  paint->add_option("--png", r.png);
  command_line::ParseOrExit(app, argc, argv, kCommandLine);
  try {
    if (*paint) {
      // The size is tested first, so places[0] is not read from an empty list. The indexing below
      // relies on Refuse not returning.
      if (places.size() != 3 || (places[0] != "intro" && places[0] != "members"))
        command_line::Refuse(kCommandLine, "paint takes intro or members, its source and OUT.gif");
      r.which = places[0];
      r.source = places[1];
      r.out = places[2];
      return Paint(r);
    }
    if (places.size() != 2) command_line::Refuse(kCommandLine, "convert takes IN and OUT.gif");
    r.source = places[0];
    r.out = places[1];
    return Convert(r);
  } catch (const std::exception& e) {
    std::cerr << "velk-picture: " << e.what() << "\n";
    return 1;
  }
}
