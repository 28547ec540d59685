/*
 * Packs companion files into one payload and unpacks them again. The payload is a 16-bit member
 * count, then a directory entry per member (length byte, name, 32-bit size, 32-bit CRC), then the
 * members' bytes in the same order. BuildUnpacker writes this layout and ReadArchive parses it, so
 * the two must change together. RunUnpacker starts writing files only after ReadArchive has
 * returned Ok for the whole payload, and hands them to WriteMember one by one.
 */
#include "companions/unpacker.h"

#include "pc/dos/command_interpreter.h"
#include "pc/dos/dos_errors.h"
#include "pc/machine.h"

namespace companions {

const char* const kUnpackerMembers[9] = {"velkzine.exe", "font1.exe", "font2.exe",
                                         "font3.exe",    "font4.exe", "font5.exe",
                                         "font6.exe",    "intro.gif", "memb.gif"};

namespace {
constexpr size_t kMaxMembers = 64;
// The longest listed name, "velkzine.exe", is exactly 12 characters; a longer one would need this
// raised, or ReadArchive would call the archive damaged.
constexpr size_t kMaxNameLength = 12;  // 8.3

// A name as it may be shown in a message: printable, short.
std::string Shown(const std::string& name) {
  std::string s;
  // Bytes from 0x80 up become '?' whether char is signed or not: they are either negative or above
  // 0x7F.
  for (char c : name.substr(0, 20)) s += (c >= 0x20 && c < 0x7F) ? c : '?';
  return s;
}

uint16_t WriteMember(pc::DosFiles& dos, const ArchiveMember& m, bool replace) {
  // DOS refuses to create over a read-only file, so its attributes are cleared first. The result
  // is ignored because the file need not exist; create reports what matters.
  if (replace) (void)dos.setAttributes(m.name, pc::attr::kNormal);
  uint16_t h = 0;
  if (uint16_t e = dos.create(m.name, pc::attr::kNormal, h)) return e;
  size_t done = 0;
  uint16_t error = 0;
  while (done < m.data.size() && !error) {
    // A write takes a 16-bit count, so data goes out in pieces of at most 32768 bytes: 70000 bytes
    // become 32768, 32768 and 4464. An empty member skips the loop and leaves an empty file.
    uint16_t want =
        static_cast<uint16_t>(m.data.size() - done > 0x8000 ? 0x8000 : m.data.size() - done);
    uint16_t wrote = 0;
    error = dos.write(h, m.data.data() + done, want, wrote);
    // A full disk shows as a short count without an error. Without this test a count of 0 would
    // keep the loop going forever.
    if (!error && wrote != want) error = pc::dos::kWriteFault;  // the disk is full
    done += wrote;
  }
  // The handle is closed after a failed write too, and the earlier error wins over one from
  // closing.
  uint16_t closed = dos.close(h);
  if (!error) error = closed;
  if (error) (void)dos.remove(m.name);  // a file cut short is not left behind
  return error;
}
}  // namespace

// The comparison is exact: other letter case or a path in front of the name makes it fail.
bool IsUnpackerMemberName(const std::string& name) {
  for (const char* allowed : kUnpackerMembers)
    if (name == allowed) return true;
  return false;
}

std::vector<uint8_t> BuildUnpacker(const std::vector<ArchiveMember>& members, size_t fileSize,
                                   std::string& error) {
  if (members.empty() || members.size() > kMaxMembers) {
    error = "an archive holds 1 to 64 members";
    return {};
  }
  std::vector<uint8_t> payload;
  pc::Put16(payload, static_cast<uint16_t>(members.size()));
  for (const ArchiveMember& m : members) {
    if (!IsUnpackerMemberName(m.name)) {
      error = "\"" + m.name + "\" is not one of the names the unpacker writes";
      return {};
    }
    payload.push_back(static_cast<uint8_t>(m.name.size()));
    payload.insert(payload.end(), m.name.begin(), m.name.end());
    pc::Put32(payload, static_cast<uint32_t>(m.data.size()));
    pc::Put32(payload, pc::Crc32(m.data.data(), m.data.size()));
  }
  for (const ArchiveMember& m : members)
    payload.insert(payload.end(), m.data.begin(), m.data.end());
  // The companion header counts towards `fileSize`, since that is the size of the finished file.
  size_t used = pc::kCompanionHeaderBytes + payload.size();
  if (fileSize != 0) {
    if (used > fileSize) {
      error = "the members take " + std::to_string(used) + " bytes, " +
              std::to_string(used - fileSize) + " more than the " + std::to_string(fileSize) +
              " the unpacker may have";
      return {};
    }
    // `used` is at most `fileSize` here, so the subtraction cannot wrap and the resize only adds
    // zeros. They follow the last member's data, where ReadArchive never looks.
    payload.resize(fileSize - pc::kCompanionHeaderBytes, 0);
  }
  return pc::BuildCompanionFile(pc::kind::kUnpacker, payload);
}

// `out` is complete only on Ok; after Damaged it may still hold the members read before the bad
// one.
ArchiveCheck ReadArchive(const std::vector<uint8_t>& payload, std::vector<ArchiveMember>& out,
                         std::string& refused) {
  out.clear();
  size_t at = 0;
  auto left = [&] { return payload.size() - at; };
  if (left() < 2) return ArchiveCheck::Damaged;
  size_t count = pc::Get16(payload.data());
  at = 2;
  if (count == 0 || count > kMaxMembers) return ArchiveCheck::Damaged;
  struct Entry {
    std::string name;
    uint32_t size, crc;
  };
  std::vector<Entry> entries;
  for (size_t i = 0; i < count; ++i) {
    if (left() < 1) return ArchiveCheck::Damaged;
    size_t length = payload[at++];
    // One test covers the name and the 8 bytes of size and CRC after it, so the reads below stay
    // inside the payload.
    if (length == 0 || length > kMaxNameLength || left() < length + 8) return ArchiveCheck::Damaged;
    Entry e;
    e.name.assign(reinterpret_cast<const char*>(payload.data() + at), length);
    at += length;
    e.size = pc::Get32(payload.data() + at);
    e.crc = pc::Get32(payload.data() + at + 4);
    at += 8;
    entries.push_back(e);
  }
  for (const Entry& e : entries) {
    if (left() < e.size) return ArchiveCheck::Damaged;
    const uint8_t* data = payload.data() + at;
    if (pc::Crc32(data, e.size) != e.crc) return ArchiveCheck::Damaged;
    out.push_back({e.name, std::vector<uint8_t>(data, data + e.size)});
    at += e.size;
  }
  // Names are judged after every checksum has matched, so a payload with both faults counts as
  // Damaged. A repeated name is refused as well, because two members would claim one file.
  for (size_t i = 0; i < out.size(); ++i) {
    bool twice = false;
    for (size_t j = 0; j < i; ++j) twice = twice || out[j].name == out[i].name;
    if (!IsUnpackerMemberName(out[i].name) || twice) {
      refused = out[i].name;
      out.clear();
      return ArchiveCheck::RefusedName;
    }
  }
  return ArchiveCheck::Ok;
}

void RunUnpacker(pc::Machine& machine, const pc::CompanionProgram& program,
                 const std::string& arguments) {
  bool replace = false;
  std::string rest = arguments;
  while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.pop_back();
  if (rest == "-o" || rest == "-O") {
    replace = true;
  } else if (!rest.empty()) {
    pc::WriteStdOutLine(machine.dos, "usage: velkdata [-o]   (-o replaces files that are there)");
    return;
  }
  std::vector<ArchiveMember> members;
  std::string refused;
  switch (ReadArchive(program.payload, members, refused)) {
    case ArchiveCheck::Damaged:
      pc::WriteStdOutLine(machine.dos, "velkdata: the archive is damaged; nothing unpacked");
      // Its output may go to NUL: whoever started the program still learns why files are missing.
      machine.dos.note(
          "velkdata: the archive is damaged, so nothing was unpacked; the data file it came from "
          "is damaged");
      return;
    case ArchiveCheck::RefusedName:
      pc::WriteStdOutLine(machine.dos,
                          "velkdata: refused member \"" + Shown(refused) + "\"; nothing unpacked");
      return;
    case ArchiveCheck::Ok:
      break;
  }
  // Counts only files written in this run: with nine members and two already there, the last line
  // says 7 of 9.
  size_t written = 0;
  for (const ArchiveMember& m : members) {
    if (!replace && machine.dos.findFirst(m.name) == pc::dos::kOk) {
      pc::WriteStdOutLine(machine.dos, m.name + " is there; not replaced (-o replaces it)");
      continue;
    }
    if (uint16_t e = WriteMember(machine.dos, m, replace)) {
      pc::WriteStdOutLine(machine.dos, "velkdata: cannot write " + m.name + " (DOS error " +
                                           std::to_string(e) + ")");
      // A failed write ends the run, but members written before it stay and the summary is still
      // printed.
      break;
    }
    pc::WriteStdOutLine(machine.dos, "  unpacked " + m.name);
    ++written;
  }
  pc::WriteStdOutLine(machine.dos, "velkdata: " + std::to_string(written) + " of " +
                                       std::to_string(members.size()) + " files unpacked");
}

}  // namespace companions
