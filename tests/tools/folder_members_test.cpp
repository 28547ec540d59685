// The unpacker's files that velk-issue build makes from a content folder are the native build's,
// byte for byte: the saver, the six font programs, the two pictures and the unpacker itself.
#include "tools/issue/members/folder_members.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// A file that cannot be opened gives an empty vector, so a missing native file shows up as a
// difference in the comparison, not as an error of its own.
std::vector<uint8_t> Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Goes up two levels from the program: for out/app/velk this is out/issue/companions.
const std::string Built =
    (std::filesystem::path(VELK_BINARY).parent_path().parent_path() / "issue" / "companions")
        .string();

}  // namespace

TEST(FolderMembers, AreTheNativeBuildsByteForByte) {
  issue_members::FolderMembers members;
  std::string error;
  ASSERT_TRUE(issue_members::MakeFolderMembers(std::string(VELK_SOURCE_DIR) + "/content", {},
                                               members, error))
      << error;
  // Stops the test on a wrong count, since the loop below would pass over a missing file without
  // noticing.
  ASSERT_EQ(members.files.size(), 9u);
  for (const auto& file : members.files) {
    SCOPED_TRACE(file.name);
    EXPECT_EQ(file.data, Bytes(Built + "/members/" + file.name));
  }
  EXPECT_EQ(members.unpacker, Bytes(Built + "/velkdata.exe"));
}

TEST(FolderMembers, AMissingPieceIsNamed) {
  struct Case {
    const char* remove;
    const char* says;
  } cases[] = {{"velkzine.saver", "velkzine.saver: cannot be read"},
               {"fonts.txt", "fonts.txt: cannot be read"},
               {"pictures/members.txt", "no members picture"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remove);
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("velk-members-" + std::to_string(::getpid()));
    // Clears what an interrupted run with the same process number may have left, because the copy
    // fails on files that already exist.
    fs::remove_all(dir);
    fs::copy(std::string(VELK_SOURCE_DIR) + "/tests/fixtures/second_issue", dir,
             fs::copy_options::recursive);
    issue_members::FolderMembers members;
    std::string error;
    // The whole folder must succeed first, so that the failure after the removal can be put down
    // to the removed piece.
    EXPECT_TRUE(issue_members::MakeFolderMembers(dir.string(), {}, members, error)) << error;
    fs::remove(dir / c.remove);
    EXPECT_FALSE(issue_members::MakeFolderMembers(dir.string(), {}, members, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    fs::remove_all(dir);
  }
}
