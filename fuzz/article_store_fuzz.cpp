// Any working file and segment name through the article store: the first byte picks which line
// of the file (0 to 7, split at CR) is looked up, or with its top bit set a name of its own that
// follows it; the rest is the file. Whatever the bytes, the store stays inside its line buffer.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "fuzz/fuzz_target.h"
#include "fuzz/scratch_folder.h"
#include "magazine/articles/article_store.h"
#include "magazine/screen/console.h"
#include "pc/bios/video_bios.h"
#include "pc/machine.h"
#include "runtime/binding.h"
#include "runtime/run_error.h"

namespace {

struct Folder : ScratchFolder {
  Folder() : ScratchFolder("velk-article-store-fuzz") {}
};

Folder& TheFolder() {
  static Folder folder;
  return folder;
}

pc::Machine& Machine() {
  static pc::Machine machine(pc::ClockKind::Virtual, TheFolder().path.string());
  return machine;
}

std::string NthLine(const std::string& file, int n) {
  size_t start = 0;
  for (int i = 0; i < n && start < file.size(); ++i) {
    size_t cr = file.find('\r', start);
    start = cr == std::string::npos ? file.size() : cr + 1;
  }
  size_t end = file.find('\r', start);
  return file.substr(start, (end == std::string::npos ? file.size() : end) - start);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  runtime::BindMachine(&Machine());
  pc::SetVideoMode(Machine(), 3);
  ResetConsoleState();
  std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string name, file;
  if (data[0] & 0x80) {
    size_t length = std::min<size_t>(data[0] & 0x7F, rest.size());
    name = rest.substr(0, length);
    file = rest.substr(length);
  } else {
    file = rest;
    name = NthLine(file, data[0] & 7);
  }
  if (data[0] & 0x40) {
    std::filesystem::remove(TheFolder().path / "~TEMP.DA~");
  } else {
    std::ofstream out(TheFolder().path / "~TEMP.DA~", std::ios::binary | std::ios::trunc);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
  }

  BlankLineBuffer();
  try {
    int16_t count = LoadDataSegment(name);
    if (count > kLineBufferLines) std::abort();
  } catch (const ProgramHalt&) {
    // A missing file or segment, or a count that is not a number: the program would end here.
  }
  for (const auto& line : LineBuffer)
    if (line.size() > kArticleLineLength) std::abort();
  // Every way out leaves the working file closed.
  if (Machine().dos.openCount() != 0) std::abort();
  return 0;
}
