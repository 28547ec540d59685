// The command interpreter on outside bytes: a program file of any content, and any command line.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "companions/runtimes.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/scratch_folder.h"
#include "pc/machine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ScratchFolder folder("velk-interpreter-fuzz");
  const std::string dir = folder.path.string();
  for (const auto& e : std::filesystem::directory_iterator(dir)) std::filesystem::remove(e.path());
  // The first bytes up to a zero are the command line, the rest is the program file.
  size_t split = 0;
  while (split < size && split < 64 && data[split] != 0) ++split;
  std::string line(reinterpret_cast<const char*>(data), split);
  std::string file(reinterpret_cast<const char*>(data) + (split < size ? split + 1 : split),
                   size - (split < size ? split + 1 : split));
  // An odd first byte of the file wraps the rest in a true header of one of the kinds, so that the
  // runtimes' own readers get the bytes.
  if (!file.empty() && (file[0] & 1)) {
    uint8_t kind = static_cast<uint8_t>(file.size() > 1 ? file[1] % 4 : 1);
    std::vector<uint8_t> payload(file.begin() + (file.size() > 1 ? 2 : 1), file.end());
    auto wrapped = pc::BuildCompanionFile(kind, payload);
    file.assign(wrapped.begin(), wrapped.end());
  }
  {
    std::ofstream out(dir + "/prog.exe", std::ios::binary);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
  }
  pc::Machine machine(pc::ClockKind::Virtual, dir);
  companions::InstallCompanionRuntimes(machine.interpreter);
  uint16_t largest = 0;
  machine.memory.resize(machine.memory.psp(), 0x1000, largest);
  // Each run gets a key of its own, so a second screen saver ends as the first did; a program
  // that waits for more finds the machine closing.
  machine.keyboard.push(' ', 0x39);
  machine.exec(pc::CommandInterpreter::kPath, "/c prog.exe " + line);
  machine.keyboard.push(' ', 0x39);
  machine.exec(pc::CommandInterpreter::kPath, line);
  return 0;
}
