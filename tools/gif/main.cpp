// velk-picture: the organisers' picture tool: converts any GIF or PNG into the form the magazine
// reads, saying what it changed, or paints a described picture.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "tools/gif/convert.h"
#include "tools/gif/gif_writer.h"
#include "tools/gif/picture_files.h"
#include "tools/gif/pictures.h"

namespace {

// Usage sends this text to stderr and main sends it to stdout. The options are parsed by hand in
// Paint and Convert, so a change there has to be repeated here.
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

// Returns the exit status as well as printing, so a caller can leave with a plain return.
int Usage() {
  std::cerr << Help;
  return 2;
}

// The arguments are the scene name, the source text, the GIF to write, then option and path pairs.
int Paint(const std::vector<std::string>& args) {
  // The size test comes first because args.size() - 3 is unsigned and would wrap to a huge number
  // for a shorter list. Five arguments leave 2, one complete pair; four leave 1 and are refused.
  if (args.size() < 3 || (args.size() - 3) % 2 != 0) return Usage();
  std::vector<uint8_t> bytes;
  if (!tools::ReadFileBytes(args[1], bytes)) {
    std::cerr << args[1] << ": cannot be read\n";
    return 1;
  }
  tools::SceneSource source = tools::ParseSceneSource(std::string(bytes.begin(), bytes.end()));
  tools::IndexedPicture pic;
  try {
    if (args[0] == "intro")
      pic = tools::PaintIntro(source);
    else if (args[0] == "members")
      pic = tools::PaintMembers(source);
    else
      return Usage();
  } catch (const tools::SceneError& e) {
    std::cerr << args[1] << ":" << e.what() + 5 << "\n";
    return 1;
  }
  // Asked only after painting, when the painter has made its lookups. Any entry left over stops
  // the run before a GIF is written.
  std::vector<std::string> unused = source.unused(args[0]);
  for (const std::string& u : unused) std::cerr << args[1] << ":" << u.substr(5) << "\n";
  if (!unused.empty()) return 1;
  std::vector<uint8_t> gif = tools::EncodeGif(pic);
  if (!tools::WriteFileBytes(args[2], gif)) {
    std::cerr << args[2] << ": cannot be written\n";
    return 1;
  }
  // Pairs are handled in the order given, so the first one that fails ends the run and leaves the
  // earlier outputs on disk.
  for (size_t i = 3; i + 1 < args.size(); i += 2) {
    std::string error;
    if (args[i] == "--reference") {
      if (!tools::WriteFileBytes(args[i + 1], tools::EncodeReference(pic))) {
        std::cerr << args[i + 1] << ": cannot be written\n";
        return 1;
      }
    } else if (args[i] == "--png") {
      if (!tools::WritePng(args[i + 1], pic, error)) {
        std::cerr << error << "\n";
        return 1;
      }
    } else {
      return Usage();
    }
  }
  std::cout << args[2] << ": " << pic.width << "x" << pic.height << ", " << pic.colours.size()
            << " colours, " << gif.size() << " bytes\n";
  return 0;
}

// Unlike Paint, it takes its one option only in third place, and checks it before reading
// anything.
int Convert(const std::vector<std::string>& args) {
  if (args.size() != 2 && !(args.size() == 4 && args[2] == "--reference")) return Usage();
  std::string error;
  std::vector<std::string> notes;
  auto pic = tools::ConvertPictureFile(args[0], notes, error);
  // An empty result means failure, with the reason in error; pic is dereferenced only past this
  // point.
  if (!pic) {
    std::cerr << error << "\n";
    return 1;
  }
  std::vector<uint8_t> gif = tools::EncodeGif(*pic);
  if (!tools::WriteFileBytes(args[1], gif)) {
    std::cerr << args[1] << ": cannot be written\n";
    return 1;
  }
  if (args.size() == 4 && !tools::WriteFileBytes(args[3], tools::EncodeReference(*pic))) {
    std::cerr << args[3] << ": cannot be written\n";
    return 1;
  }
  // The notes wait until the outputs are written, so a failed write reports only its error.
  for (const std::string& n : notes) std::cout << n << "\n";
  if (notes.empty()) std::cout << "nothing needed changing\n";
  std::cout << args[1] << ": " << pic->width << "x" << pic->height << ", " << pic->colours.size()
            << " colours, " << gif.size() << " bytes\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Help counts as success only when it is the sole argument.
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << Help;
    return 0;
  }
  if (args.empty()) return Usage();
  std::string command = args[0];
  // With the command removed, args[0] is the first operand for both Paint and Convert.
  args.erase(args.begin());
  try {
    if (command == "paint") return Paint(args);
    if (command == "convert") return Convert(args);
  } catch (const std::exception& e) {
    std::cerr << "velk-picture: " << e.what() << "\n";
    return 1;
  }
  return Usage();
}
