// velk-picture: the organisers' picture tool.
//   velk-picture paint intro|members SOURCE OUT.gif [--reference OUT.pix] [--png OUT.png]
//     paints one of the pictures from its source text
//   velk-picture convert IN.gif|IN.png OUT.gif
//     turns any GIF or PNG into the form the magazine reads, and says what it changed
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "tools/gif/convert.h"
#include "tools/gif/gif_writer.h"
#include "tools/gif/picture_files.h"
#include "tools/gif/pictures.h"

namespace {

int Usage() {
  std::cerr << "usage: velk-picture paint intro|members SOURCE OUT.gif [--reference OUT.pix] "
               "[--png OUT.png]\n"
               "       velk-picture convert IN.gif|IN.png OUT.gif\n";
  return 2;
}

int Paint(const std::vector<std::string>& args) {
  if (args.size() < 3) return Usage();
  std::vector<uint8_t> bytes;
  if (!tools::ReadFileBytes(args[1], bytes)) {
    std::cerr << args[1] << ": cannot be read\n";
    return 1;
  }
  tools::SceneSource source = tools::ParseSceneSource(std::string(bytes.begin(), bytes.end()));
  tools::IndexedPicture pic;
  if (args[0] == "intro")
    pic = tools::PaintIntro(source);
  else if (args[0] == "members")
    pic = tools::PaintMembers(source);
  else
    return Usage();
  std::vector<uint8_t> gif = tools::EncodeGif(pic);
  if (!tools::WriteFileBytes(args[2], gif)) {
    std::cerr << args[2] << ": cannot be written\n";
    return 1;
  }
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

int Convert(const std::vector<std::string>& args) {
  if (args.size() != 2) return Usage();
  std::string error;
  std::vector<std::string> notes;
  auto pic = tools::ConvertPictureFile(args[0], notes, error);
  if (!pic) {
    std::cerr << error << "\n";
    return 1;
  }
  std::vector<uint8_t> gif = tools::EncodeGif(*pic);
  if (!tools::WriteFileBytes(args[1], gif)) {
    std::cerr << args[1] << ": cannot be written\n";
    return 1;
  }
  for (const std::string& n : notes) std::cout << n << "\n";
  if (notes.empty()) std::cout << "nothing needed changing\n";
  std::cout << args[1] << ": " << pic->width << "x" << pic->height << ", " << pic->colours.size()
            << " colours, " << gif.size() << " bytes\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage();
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << "usage: velk-picture paint intro|members SOURCE OUT.gif [--reference OUT.pix] "
                 "[--png OUT.png]\n"
                 "       velk-picture convert IN.gif|IN.png OUT.gif\n"
                 "paint draws one of the issue's two pictures from its source text; convert turns\n"
                 "any GIF or PNG into the 640x480 GIF of up to 256 colours the magazine reads and\n"
                 "says what it changed.\n";
    return 0;
  }
  std::string command = args[0];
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
