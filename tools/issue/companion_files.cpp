/*
 * Gathers what an issue needs of its companion programs into one Companions: the unpacker's bytes,
 * the sizes, and a name, size and CRC-32 for each file the unpacker writes. These come from a
 * folder of built programs, from the content folder or from a finished issue, and the result has
 * the same shape each time, so the caller can treat them alike. On false, `error` holds the fault
 * and the Companions may be half filled.
 */
#include "tools/issue/companion_files.h"

#include <fstream>
#include <iterator>

#include "formats/issue_file/crc32.h"
#include "formats/issue_file/data_cipher.h"
#include "formats/issue_file/issue_file.h"
#include "tools/issue/members/folder_members.h"

namespace issue {

namespace {
// The files the unpacker writes, in the order the start-up checks list them: the screen saver,
// the font programs 1 to 6, then the two pictures.
const char* const kMemberNames[] = {"velkzine.exe", "font1.exe", "font2.exe",
                                    "font3.exe",    "font4.exe", "font5.exe",
                                    "font6.exe",    "intro.gif", "memb.gif"};
// CompanionsFromIssue cuts this many bytes off the data file's end, so the unpacker in that issue
// must be exactly this long; with another length the cut would start at the wrong place.
constexpr std::size_t kUnpackerBytes = 111'675;
}  // namespace

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::size_t limit) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  // Tested before `bytes` grows, so a file over the limit costs no memory; tellg gives -1 when it
  // fails.
  if (size < 0 || static_cast<std::size_t>(size) > limit) return false;
  in.seekg(0);
  bytes.resize(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), size);
  return static_cast<bool>(in);
}

bool CompanionsFromFolder(const std::string& folder, Companions& c, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(folder + "/velkdata.exe", bytes, formats::kMaxIssueFileBytes)) {
    error = folder + "/velkdata.exe: cannot be read (the unpacker the data file ends with)";
    return false;
  }
  // Copied out at once, as the loop reads each member into the same buffer.
  c.unpacker.assign(bytes.begin(), bytes.end());
  c.sizes.clear();
  c.members.clear();
  for (const char* name : kMemberNames) {
    std::string path = folder + "/members/" + name;
    if (!ReadWholeFile(path, bytes, formats::kMaxIssueFileBytes)) {
      error = path + ": cannot be read (one of the files the unpacker writes)";
      return false;
    }
    uint32_t size = static_cast<uint32_t>(bytes.size());
    c.members.push_back({name, size, formats::Crc32(bytes.data(), bytes.size())});
    // `sizes` takes the first kCompanionSizeCount files only, while `members` takes them all.
    if (c.sizes.size() < formats::kCompanionSizeCount) c.sizes.push_back(size);
  }
  return true;
}

bool CompanionsMadeFromContent(const std::string& folder, const check::FontFolders& system,
                               Companions& c, std::string& error) {
  issue_members::FolderMembers made;
  if (!issue_members::MakeFolderMembers(folder, {system.console, system.x11}, made, error))
    return false;
  c.unpacker.assign(made.unpacker.begin(), made.unpacker.end());
  c.sizes.clear();
  c.members.clear();
  for (const auto& file : made.files) {
    uint32_t size = static_cast<uint32_t>(file.data.size());
    c.members.push_back({file.name, size, formats::Crc32(file.data.data(), file.data.size())});
    if (c.sizes.size() < formats::kCompanionSizeCount) c.sizes.push_back(size);
  }
  return true;
}

bool CompanionsFromIssue(const std::string& file, Companions& c, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(file, bytes, formats::kMaxIssueFileBytes)) {
    error = file + ": cannot be read, or larger than an issue file may be";
    return false;
  }
  formats::IssueContent from;
  if (!formats::ReadIssue(bytes.data(), bytes.size(), from, error)) {
    error = file + ": " + error;
    return false;
  }
  if (from.dataFile.size() < kUnpackerBytes) {
    error = file + ": its data file is shorter than the unpacker it ends with";
    return false;
  }
  // The key is the one stored in the issue that is read; the unpacker leaves here plain, to be
  // enciphered again with the new issue's key.
  std::vector<uint8_t> plain = formats::DecipherDataFile(from.dataFile, from.scrambleKey);
  c.unpacker.assign(plain.end() - static_cast<std::ptrdiff_t>(kUnpackerBytes), plain.end());
  c.sizes = from.companionSizes;
  c.members = from.members;
  return true;
}

}  // namespace issue
