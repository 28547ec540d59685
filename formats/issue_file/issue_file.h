#pragma once
// The issue file's container: a magic, a format version, and a table of tagged sections, each
// with its size and CRC-32. Reading checks every bound before it trusts a byte; a fault comes
// back as one sentence that names it and says what to do.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace formats {

// "VELK-ISSUE", SUB, NUL: a DOS `type` of the file stops at the SUB.
inline constexpr char kIssueMagic[12] = {'V', 'E', 'L', 'K', '-',  'I',
                                         'S', 'S', 'U', 'E', 0x1A, 0x00};
inline constexpr uint16_t kIssueFormatVersion = 1;
// The magic, the version, the section count and the file's size.
inline constexpr std::size_t kIssueHeaderBytes = 20;
// A tag, an offset, a size and a CRC-32.
inline constexpr std::size_t kIssueTableEntryBytes = 16;
inline constexpr std::size_t kMaxIssueFileBytes = 16u * 1024 * 1024;
inline constexpr std::size_t kMaxIssueSections = 32;

struct IssueSection {
  std::string tag;  // four characters: capitals and digits
  std::vector<uint8_t> bytes;
};

struct IssueFile {
  std::vector<IssueSection> sections;  // in file order, each tag once

  // The section of `tag`, or nothing.
  const IssueSection* find(std::string_view tag) const;
};

// Whether `bytes` begin with the issue file's magic (a file shorter than it never does).
bool HasIssueMagic(const uint8_t* bytes, std::size_t size);

// The file's bytes; false with the fault in `error` when a tag is malformed or repeated, or the
// whole would pass a limit.
bool WriteIssueFile(const IssueFile& file, std::vector<uint8_t>& out, std::string& error);

// Reads a whole file's bytes into `file`; false with the fault in `error` (damaged, foreign, cut
// short, too large, or of a newer format version).
bool ReadIssueFile(const uint8_t* bytes, std::size_t size, IssueFile& file, std::string& error);

}  // namespace formats
