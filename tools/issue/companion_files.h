#pragma once
// The companion programs an issue's unpacker carries, and what the start-up checks know of them:
// from the native build's folder of them, or taken from an issue file that already holds them.
#include <string>
#include <vector>

#include "formats/issue_file/issue_content.h"
#include "tools/check/checks.h"

namespace issue {

struct Companions {
  std::string unpacker;  // the data file's tail, velkdata.exe
  std::vector<uint32_t> sizes;
  std::vector<formats::MemberFingerprint> members;
};

// FOLDER/velkdata.exe and the nine files of FOLDER/members/; false with the fault in `error`.
bool CompanionsFromFolder(const std::string& folder, Companions& companions, std::string& error);
// Made from the content folder itself: its saver, font programs and pictures, packed.
bool CompanionsMadeFromContent(const std::string& folder, const check::FontFolders& system,
                               Companions& companions, std::string& error);
// The unpacker and checks of an issue file.
bool CompanionsFromIssue(const std::string& file, Companions& companions, std::string& error);

// A whole file's bytes, or false.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::size_t limit);

}  // namespace issue
