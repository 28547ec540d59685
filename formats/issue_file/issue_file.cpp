/*
 * Turns a list of tagged sections into one block of bytes and back. The layout is a 20-byte
 * header, a 16-byte table entry for each section, then the sections' bytes packed in table order
 * with no gaps. Writing settles every tag and the total size before it emits a byte, then fills in
 * offsets and checksums. Reading goes from the header to the sizes to the table, each step leaning
 * on bounds the one before has proved. A fault comes back as false with a sentence in the error
 * string.
 */
#include "formats/issue_file/issue_file.h"

#include <cstring>

#include "formats/issue_file/byte_cursor.h"
#include "formats/issue_file/crc32.h"

namespace formats {

namespace {

// Numbers are little-endian whatever the host's order: the bytes 34 12 read as 0x1234.
uint16_t U16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}
// Each byte is widened to 32 bits before its shift, because a top byte of 0x80 or more would not
// fit a signed int.
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

bool TagCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
bool ValidTag(std::string_view tag) {
  if (tag.size() != 4) return false;
  for (char c : tag)
    if (!TagCharacter(c)) return false;
  return true;
}

constexpr const char* kFetchAgain = ": fetch or copy the issue file again";

}  // namespace

const IssueSection* IssueFile::find(std::string_view tag) const {
  for (const IssueSection& s : sections)
    if (s.tag == tag) return &s;
  return nullptr;
}

bool HasIssueMagic(const uint8_t* bytes, std::size_t size) {
  return size >= sizeof kIssueMagic && std::memcmp(bytes, kIssueMagic, sizeof kIssueMagic) == 0;
}

bool WriteIssueFile(const IssueFile& file, std::vector<uint8_t>& out, std::string& error) {
  // On failure the output stays empty, since nothing is appended until every section has passed.
  out.clear();
  if (file.sections.empty() || file.sections.size() > kMaxIssueSections) {
    error = "an issue file holds 1 to " + std::to_string(kMaxIssueSections) + " sections, not " +
            std::to_string(file.sections.size());
    return false;
  }
  std::size_t total = kIssueHeaderBytes + kIssueTableEntryBytes * file.sections.size();
  for (std::size_t i = 0; i < file.sections.size(); ++i) {
    const IssueSection& s = file.sections[i];
    if (!ValidTag(s.tag)) {
      error = "section tag \"" + s.tag + "\" is not four capitals or digits";
      return false;
    }
    // A repeated tag is refused because find returns the first match and would never reach the
    // second.
    for (std::size_t j = 0; j < i; ++j)
      if (file.sections[j].tag == s.tag) {
        error = "section " + s.tag + " is given twice";
        return false;
      }
    total += s.bytes.size();
    // Tested after each section, so the total, offsets and lengths written below are known to fit
    // their 32-bit fields.
    if (total > kMaxIssueFileBytes) {
      error = "the issue file would pass its limit of " + std::to_string(kMaxIssueFileBytes) +
              " bytes (16 MB): make the articles, pictures or screens smaller";
      return false;
    }
  }
  out.reserve(total);
  out.insert(out.end(), kIssueMagic, kIssueMagic + sizeof kIssueMagic);
  PutU16(out, kIssueFormatVersion);
  PutU16(out, static_cast<uint16_t>(file.sections.size()));
  PutU32(out, static_cast<uint32_t>(total));
  // The first section starts right after the table. Two sections of 5 and 3 bytes put the table's
  // end at 20 + 2 * 16 = 52, so their offsets are 52 and 57 and the total is 60.
  uint32_t offset =
      static_cast<uint32_t>(kIssueHeaderBytes + kIssueTableEntryBytes * file.sections.size());
  for (const IssueSection& s : file.sections) {
    out.insert(out.end(), s.tag.begin(), s.tag.end());
    PutU32(out, offset);
    PutU32(out, static_cast<uint32_t>(s.bytes.size()));
    PutU32(out, Crc32(s.bytes.data(), s.bytes.size()));
    offset += static_cast<uint32_t>(s.bytes.size());
  }
  for (const IssueSection& s : file.sections) out.insert(out.end(), s.bytes.begin(), s.bytes.end());
  return true;
}

bool ReadIssueFile(const uint8_t* bytes, std::size_t size, IssueFile& file, std::string& error) {
  file.sections.clear();
  // A file that begins as the magic does but stops before its end is one cut short.
  std::size_t probe = size < sizeof kIssueMagic ? size : sizeof kIssueMagic;
  // Only the bytes present are compared, so an empty input or a bare "VELK" passes here and is
  // reported as cut short below.
  if (probe != 0 && std::memcmp(bytes, kIssueMagic, probe) != 0) {
    error =
        "not a Velk issue file (it does not begin with VELK-ISSUE): give an issue file (.velk) "
        "or an issue's data file";
    return false;
  }
  if (size < kIssueHeaderBytes) {
    error = "cut short: " + std::to_string(size) + " bytes, less than its header" + kFetchAgain;
    return false;
  }
  // Judged before the sizes and the table, so a file of a newer format is named as such whatever
  // the rest of it holds.
  uint16_t version = U16(bytes + 12);
  if (version > kIssueFormatVersion) {
    error = "made for a newer Velk (issue format " + std::to_string(version) +
            ", this program reads up to " + std::to_string(kIssueFormatVersion) +
            "): update Velk to read it";
    return false;
  }
  if (version == 0) {
    error = std::string("damaged: its format version is 0") + kFetchAgain;
    return false;
  }
  uint32_t total = U32(bytes + 16);
  if (size > kMaxIssueFileBytes || total > kMaxIssueFileBytes) {
    error = "larger than an issue file may be (" + std::to_string(kMaxIssueFileBytes) +
            " bytes, 16 MB)" + kFetchAgain;
    return false;
  }
  if (size < total) {
    error = "cut short: " + std::to_string(size) + " of its " + std::to_string(total) + " bytes" +
            kFetchAgain;
    return false;
  }
  // Past this test the size given and the size claimed are equal, and the checks below need only
  // one of them.
  if (size > total) {
    error = "damaged: " + std::to_string(size - total) + " bytes follow its end" + kFetchAgain;
    return false;
  }
  uint16_t count = U16(bytes + 14);
  if (count == 0 || count > kMaxIssueSections) {
    error = "damaged: it claims " + std::to_string(count) + " sections (1 to " +
            std::to_string(kMaxIssueSections) + " are possible)" + kFetchAgain;
    return false;
  }
  std::size_t tableEnd = kIssueHeaderBytes + kIssueTableEntryBytes * count;
  if (tableEnd > size) {
    error = std::string("damaged: its section table runs past its end") + kFetchAgain;
    return false;
  }
  // The sections follow the table one after another, in its order, to the file's end.
  std::size_t expected = tableEnd;
  for (uint16_t i = 0; i < count; ++i) {
    const uint8_t* entry = bytes + kIssueHeaderBytes + kIssueTableEntryBytes * i;
    std::string tag(reinterpret_cast<const char*>(entry), 4);
    uint32_t offset = U32(entry + 4), length = U32(entry + 8), crc = U32(entry + 12);
    if (!ValidTag(tag)) {
      error = "damaged: section " + std::to_string(i + 1) + " has no tag of capitals and digits" +
              kFetchAgain;
      return false;
    }
    if (file.find(tag)) {
      error = "damaged: section " + tag + " is there twice" + kFetchAgain;
      return false;
    }
    // The running position never passes the file's size, so the subtraction cannot wrap, and a
    // huge length is caught without adding it to an offset.
    if (offset != expected || length > size - expected) {
      error = "damaged: section " + tag + " lies outside its place in the file" + kFetchAgain;
      return false;
    }
    // The checksum reads the whole section, so it has to come after the bounds test.
    if (Crc32(bytes + offset, length) != crc) {
      error = "damaged: section " + tag + " does not match its checksum" + kFetchAgain;
      return false;
    }
    file.sections.push_back({tag, std::vector<uint8_t>(bytes + offset, bytes + offset + length)});
    expected += length;
  }
  // The loop proves only that no section runs over the end; this catches sections that stop short
  // of it.
  if (expected != size) {
    error = "damaged: " + std::to_string(size - expected) + " bytes lie outside every section" +
            kFetchAgain;
    file.sections.clear();
    return false;
  }
  return true;
}

}  // namespace formats
