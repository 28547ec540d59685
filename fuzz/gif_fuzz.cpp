// Any bytes as a picture file through the GIF decoder and the VESA display. The bytes are shown
// twice: as the whole file, and as the code data of a well-formed 640x480 picture (a header of
// our own in front, the bytes cut into sub-blocks), so that random input reaches the LZW decoder
// too. The first byte picks the card's window granularity. Whatever the bytes, the decoder stays
// inside its tables and draws nothing outside the screen.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "fuzz/scratch_folder.h"
#include "magazine/media/gif.h"
#include "magazine/media/picture.h"
#include "magazine/screen/console.h"
#include "magazine/shell/lifecycle.h"
#include "pc/machine.h"
#include "runtime/binding.h"
#include "runtime/run_error.h"

namespace {

struct Folder : ScratchFolder {
  Folder() : ScratchFolder("velk-gif-fuzz") {}
};

Folder& TheFolder() {
  static Folder folder;
  return folder;
}

void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  std::ofstream out(TheFolder().path / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// A 640x480 picture of 256 colours (interlaced when asked) whose code data are `codes`.
std::vector<uint8_t> Framed(const uint8_t* codes, size_t size, bool interlaced) {
  std::vector<uint8_t> f = {'G', 'I', 'F', '8', '7', 'a', 0x80, 0x02, 0xE0, 0x01, 0xF7, 0, 0};
  for (int i = 0; i < 768; ++i) f.push_back(static_cast<uint8_t>(i));
  const uint8_t image[] = {0x2C, 0,    0,    0,    0,
                           0x80, 0x02, 0xE0, 0x01, static_cast<uint8_t>(interlaced ? 0x40 : 0)};
  f.insert(f.end(), std::begin(image), std::end(image));
  f.push_back(size ? static_cast<uint8_t>(2 + codes[0] % 8) : 8);
  for (size_t at = 1; at < size; at += 255) {
    size_t n = size - at < 255 ? size - at : 255;
    f.push_back(static_cast<uint8_t>(n));
    f.insert(f.end(), codes + at, codes + at + n);
  }
  f.push_back(0);
  return f;
}

void Show(pc::Machine& m, const std::string& name) {
  try {
    ReadPictureHeader(name);
    DecodePicture(true);
    m.dos.close(PictureFile);
  } catch (const ProgramHalt&) {
    // A picture that cannot be opened ends the program; nothing else may.
  }
  if (m.vesa.memory.size() != 640u * 480u) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static pc::Machine machine(pc::ClockKind::Virtual, TheFolder().path.string());
  runtime::BindMachine(&machine);
  ResetProgramState();
  StartConsole();
  static const uint16_t kGranularity[4] = {64, 4, 16, 32};
  machine.vesa.granularityKb = size ? kGranularity[data[0] & 3] : 64;
  WriteFile("raw.gif", std::vector<uint8_t>(data, data + size));
  Show(machine, "raw");
  // The same decoder state goes on to the next picture, as in the magazine.
  WriteFile("codes.gif", Framed(data, size, size && (data[0] & 4)));
  Show(machine, "codes");
  return 0;
}
