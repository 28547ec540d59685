// The unpacker's archive reader and its whole run on outside bytes: whatever the archive holds, it
// writes only its own names, inside the folder, and stays in bounds.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "companions/runtimes.h"
#include "companions/unpacker.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/scratch_folder.h"
#include "pc/machine.h"

namespace {
// With the first bit set, the input describes members (name length, name, data length, data) and
// gets a directory with true checksums, so that names and writing are reached, not only the checks.
std::vector<uint8_t> Payload(const uint8_t* data, size_t size) {
  if (size == 0 || !(data[0] & 1)) return std::vector<uint8_t>(data, data + size);
  std::vector<std::pair<std::string, std::vector<uint8_t>>> members;
  size_t at = 1;
  while (at < size && members.size() < 70) {
    size_t n = data[at++] % 16;
    std::string name(reinterpret_cast<const char*>(data + at), std::min(n, size - at));
    at += name.size();
    size_t len = at < size ? data[at++] : 0;
    len = std::min(len, size - at);
    members.push_back({name, std::vector<uint8_t>(data + at, data + at + len)});
    at += len;
  }
  std::vector<uint8_t> p;
  pc::Put16(p, static_cast<uint16_t>(members.size()));
  for (const auto& [name, bytes] : members) {
    p.push_back(static_cast<uint8_t>(name.size()));
    p.insert(p.end(), name.begin(), name.end());
    pc::Put32(p, static_cast<uint32_t>(bytes.size()));
    pc::Put32(p, pc::Crc32(bytes.data(), bytes.size()));
  }
  for (const auto& m : members) p.insert(p.end(), m.second.begin(), m.second.end());
  return p;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> payload = Payload(data, size);
  std::vector<companions::ArchiveMember> members;
  std::string refused;
  if (companions::ReadArchive(payload, members, refused) == companions::ArchiveCheck::Ok)
    for (const auto& m : members)
      if (!companions::IsUnpackerMemberName(m.name)) std::abort();

  // Now as a program on the virtual PC, with a checksum that passes, in a folder of its own.
  static const ScratchFolder folder("velk-unpacker-fuzz");
  const std::string dir = folder.path.string();
  for (const auto& e : std::filesystem::directory_iterator(dir)) std::filesystem::remove(e.path());
  pc::Machine machine(pc::ClockKind::Virtual, dir);
  companions::InstallCompanionRuntimes(machine.interpreter);
  pc::CompanionProgram program{pc::kind::kUnpacker, payload};
  companions::RunUnpacker(machine, program, "-o");
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (!companions::IsUnpackerMemberName(e.path().filename().string())) std::abort();
  return 0;
}
