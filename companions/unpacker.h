#pragma once
// The unpacker: an archive of the companion files that, run with "-o", writes its members
// into the current directory under their bare names, replacing files that are there. Everything
// is checked (structure, checksums, names) before the first byte is written.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "pc/dos/companion_file.h"

namespace pc {
class Machine;
}

namespace companions {

// The only names the unpacker writes.
extern const char* const kUnpackerMembers[9];
bool IsUnpackerMemberName(const std::string& name);

struct ArchiveMember {
  std::string name;
  std::vector<uint8_t> data;
};

enum class ArchiveCheck { Ok, Damaged, RefusedName };

// The whole program file, padded to exactly `fileSize` bytes (0: no padding). Empty, with the
// reason in `error`, when the members do not fit or a name would be refused.
std::vector<uint8_t> BuildUnpacker(const std::vector<ArchiveMember>& members, size_t fileSize,
                                   std::string& error);
// Reads an archive payload; `refused` names the first member whose name is not one to write.
ArchiveCheck ReadArchive(const std::vector<uint8_t>& payload, std::vector<ArchiveMember>& out,
                         std::string& refused);

void RunUnpacker(pc::Machine& machine, const pc::CompanionProgram& program,
                 const std::string& arguments);

}  // namespace companions
